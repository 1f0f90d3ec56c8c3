// Saving and opening a full program: 40 items, ten of them Texte items with 720 x 16 bitmaps.
// Both run against the real file system, with the flushes to disk that make saving safe.
#include "core/programfile/ProgramFile.h"
#include "support/ProgramSamples.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace riveruz;

// A 4-bit BMP like the editor writes for Texte items.
std::string textBitmap(int w, int h, unsigned seed)
{
    return test::makeBmp4(w, h, seed);
}

class Settings : public ProgramFileSettings
{
public:
    int readInt(const std::string&, const std::string&, int d) override { return d; }
    void writeInt(const std::string&, const std::string&, int) override {}
};

fs::path freshFolderName()
{
    std::random_device random;
    return fs::temp_directory_path() / ("riveruz-bench-" + std::to_string(random()));
}

// The texts of a program of a Chinese shop: its table is written in code page 936.
const char* const kChineseText = "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x85\x89\xE4\xB8\xB4"
                                 "\xEF\xBC\x8C\xE5\x91\xA8\xE4\xB8\x80\xE8\x87\xB3"
                                 "\xE5\x91\xA8\xE5\x85\xAD 9:00-19:00 "; // 欢迎光临，周一至周六

struct Fixture
{
    explicit Fixture(bool chinese = false)
    {
        fs::create_directories(home / "Data");
        fs::create_directories(away);
        std::ofstream(home / "1.bmp", std::ios::binary) << textBitmap(1, 1, 0);
        program.TimeSect = std::string(112, '0') + "0000000";
        for (int i = 0; i < kMaxItems; ++i) {
            ProgramItem& item = program.item(i);
            item.caption = std::to_string(i + 1) + ":item";
            item.text =
                chinese ? kChineseText + std::to_string(i)
                        : "Ouvert du lundi au samedi, de 9 heures a 19 heures " + std::to_string(i);
            if (i % 4 == 0) {
                item.itemtype = itemtype::kTexte;
                item.fontsize = 12;
                item.dirtext = (home / ("Texte." + std::to_string(i) + ".bmp")).string();
                std::ofstream(item.dirtext, std::ios::binary) << textBitmap(720, 16, unsigned(i));
            } else {
                item.itemtype = static_cast<std::uint8_t>(1 + i % 36);
            }
        }
        program.count = kMaxItems;
    }
    ~Fixture() { fs::remove_all(root); }

    fs::path root = freshFolderName();
    fs::path home = root / "here";
    fs::path away = root / "elsewhere";
    fs::path file = home / "Data" / "program.db";
    SignProgram program;
    Settings settings;
};

void BM_SaveProgram(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        const ProgramFileResult r = saveProgramFile(f.file, f.program, f.home, f.settings);
        if (!r.ok())
            state.SkipWithError(r.error.c_str());
    }
}
BENCHMARK(BM_SaveProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenProgram(benchmark::State& state)
{
    Fixture f(state.range(0) != 0);
    if (!saveProgramFile(f.file, f.program, f.home, f.settings).ok())
        state.SkipWithError("save failed");
    ProgramFileHooks hooks;
    hooks.writeini = [](const std::string&) {};
    for (auto _ : state) {
        SignProgram opened;
        const ProgramFileResult r = openProgramFile(f.file, f.away, opened, f.settings, hooks);
        if (!r.ok())
            state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(opened.count);
    }
}
// Argument 0: Western texts (code page 1252); 1: Chinese texts (code page 936).
BENCHMARK(BM_OpenProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading and checking alone, without restoring the bitmaps.
void BM_ReadProgram(benchmark::State& state)
{
    Fixture f(state.range(0) != 0);
    if (!saveProgramFile(f.file, f.program, f.home, f.settings).ok())
        state.SkipWithError("save failed");
    for (auto _ : state) {
        const LoadedProgramResult r = readProgramFile(f.file);
        benchmark::DoNotOptimize(r.program.items.size());
    }
}
BENCHMARK(BM_ReadProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
