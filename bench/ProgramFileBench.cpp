// Saving and opening a full program: 40 items, ten of them Texte items with 720 x 16 bitmaps.
// Both run against the real file system, with the flushes to disk that make saving safe.
#include "core/model/ProgramFile.h"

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
    const std::uint32_t row = ((static_cast<std::uint32_t>(w) * 4 + 31) / 32) * 4;
    const std::uint32_t dataAt = 14 + 40 + 64, size = dataAt + row * static_cast<std::uint32_t>(h);
    std::string b;
    const auto u16 = [&](std::uint32_t v) {
        b.push_back(char(v & 0xFF));
        b.push_back(char(v >> 8));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    b += "BM";
    u32(size);
    u32(0);
    u32(dataAt);
    u32(40);
    u32(std::uint32_t(w));
    u32(std::uint32_t(h));
    u16(1);
    u16(4);
    u32(0);
    u32(row * std::uint32_t(h));
    u32(0);
    u32(0);
    u32(16);
    u32(0);
    for (int c = 0; c < 16; ++c)
        u32(c == 9 ? 0x00FF0000u : 0);
    std::mt19937 random(seed);
    for (std::uint32_t i = 0; i < row * std::uint32_t(h); ++i)
        b.push_back(random() % 3 == 0 ? char(0x99) : char(0));
    return b;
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

struct Fixture
{
    Fixture()
    {
        fs::create_directories(home / "Data");
        fs::create_directories(away);
        std::ofstream(home / "1.bmp", std::ios::binary) << textBitmap(1, 1, 0);
        program.TimeSect = std::string(112, '0') + "0000000";
        for (int i = 0; i < kMaxItems; ++i) {
            ProgramItem& item = program.item(i);
            item.caption = std::to_string(i + 1) + ":item";
            item.text = "Ouvert du lundi au samedi, de 9 heures a 19 heures " + std::to_string(i);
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
    Fixture f;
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
BENCHMARK(BM_OpenProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading and checking alone, without restoring the bitmaps.
void BM_ReadProgram(benchmark::State& state)
{
    Fixture f;
    if (!saveProgramFile(f.file, f.program, f.home, f.settings).ok())
        state.SkipWithError("save failed");
    for (auto _ : state) {
        const LoadedProgramResult r = readProgramFile(f.file);
        benchmark::DoNotOptimize(r.program.items.size());
    }
}
BENCHMARK(BM_ReadProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
