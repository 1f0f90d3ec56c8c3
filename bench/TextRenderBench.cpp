// The work done on every keystroke in a Texte item's editor: RenderTextItem measuring and
// drawing a 60-character text at 16 pt with Qt, and writing both bitmaps (the 4-bit
// Texte bitmap and its 24-bit "_12.bmp" companion) into a temporary folder. A second
// benchmark encodes both bitmaps without writing them, to tell the drawing from the disk
// (each write ends in an fdatasync and a rename). The same pair again for 20 Chinese
// characters, which the fallback face draws.
#include "core/editor/TextItemRendering.h"
#include "platform/QtPictureIo.h"
#include "platform/QtTextRasterizer.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace riveruz;

namespace {

// Encodes the bitmap as the real writer does, and keeps it in memory.
class EncodeOnlyPictureIo : public PictureIo
{
public:
    std::optional<DotImage> load(const std::filesystem::path&, std::string*) override
    {
        return std::nullopt;
    }
    bool save(const DotImage& image, const std::filesystem::path&, BmpDepth depth,
              std::string* error) override
    {
        return !QtPictureIo::encodeBmp(image, depth, error).isEmpty();
    }
};

// A Texte item whose text alternates between two versions, as typing changes it.
struct AlternatingText
{
    int fontsize = 16;
    std::uint8_t fontcode = 0;
    std::string texts[2];
};

// 60 characters, about 560 dots at 16 pt: under the 720-dot limit, so nothing is cut.
AlternatingText latin60At16pt()
{
    return {16,
            0x90,
            {"Soldes d'hiver: -30% sur tout le magasin, jusqu'au 31 janvie",
             "Soldes d'hiver: -30% sur tout le magasin, jusqu'au 31 janvir"}};
}

// 20 Chinese characters at 12 pt, drawn in the fallback face: about 320 dots.
AlternatingText chinese20At12pt()
{
    // 欢迎光临本店，全场商品八折优惠周一至六营 / ...六日: 20 characters, the last one changing
    const std::string body = "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x85\x89\xE4\xB8\xB4\xE6\x9C"
                             "\xAC\xE5\xBA\x97\xEF\xBC\x8C\xE5\x85\xA8\xE5\x9C\xBA\xE5"
                             "\x95\x86\xE5\x93\x81\xE5\x85\xAB\xE6\x8A\x98\xE4\xBC\x98"
                             "\xE6\x83\xA0\xE5\x91\xA8\xE4\xB8\x80";
    return {12,
            0,
            {body + "\xE8\x87\xB3\xE5\x85\xAD\xE8\x90\xA5",
             body + "\xE8\x87\xB3\xE5\x85\xAD\xE6\x97\xA5"}};
}

void renderLoop(benchmark::State& state, PictureIo& pictures, const std::filesystem::path& folder,
                const AlternatingText& text)
{
    SignProgram program;
    ProgramItem& item = program.item(0);
    program.count = 1;
    item.itemtype = itemtype::kTexte;
    item.fontsize = text.fontsize;
    item.fontcode = text.fontcode;
    item.dirtext = (folder / "Texte.0.bmp").string();
    QtTextRasterizer rasterizer;
    const SignGeometry geometry{10, 16};
    int n = 0;
    for (auto _ : state) {
        item.text = text.texts[n++ % 2];
        const TextRenderResult result = RenderTextItem(program, 0, geometry, rasterizer, pictures);
        if (!result.ok() || result.textChanged) {
            state.SkipWithError("the text was cut or a bitmap was not written");
            break;
        }
    }
}

// Both bitmaps written into a temporary folder.
void renderToDisk(benchmark::State& state, const AlternatingText& text)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("riveruz-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    QtPictureIo pictures;
    renderLoop(state, pictures, folder, text);
    std::filesystem::remove_all(folder);
}

void renderInMemory(benchmark::State& state, const AlternatingText& text)
{
    EncodeOnlyPictureIo pictures;
    renderLoop(state, pictures, "/nowhere", text);
}

void BM_RenderTextItem60CharsAt16pt(benchmark::State& state)
{
    renderToDisk(state, latin60At16pt());
}
BENCHMARK(BM_RenderTextItem60CharsAt16pt)->Unit(benchmark::kMillisecond);

void BM_RenderTextItem60CharsAt16ptNoDisk(benchmark::State& state)
{
    renderInMemory(state, latin60At16pt());
}
BENCHMARK(BM_RenderTextItem60CharsAt16ptNoDisk)->Unit(benchmark::kMillisecond);

void BM_RenderTextItem20ChineseChars(benchmark::State& state)
{
    renderToDisk(state, chinese20At12pt());
}
BENCHMARK(BM_RenderTextItem20ChineseChars)->Unit(benchmark::kMillisecond);

void BM_RenderTextItem20ChineseCharsNoDisk(benchmark::State& state)
{
    renderInMemory(state, chinese20At12pt());
}
BENCHMARK(BM_RenderTextItem20ChineseCharsNoDisk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const FaceCheck face = checkArialFace();
    if (!face.ok) {
        fprintf(stderr, "%s\n", face.message.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
