// Applying a language to the whole editor: the message texts and every form (the main
// window with its effect lists filled, and every dialog), as the chooser's OK does it. The
// languages alternate between two shipped files, so each round changes every text.
#include "SilentPrompts.h"
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "gui/language/LanguageController.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace riveruz;

namespace {

void BM_ApplyLanguageToAllForms(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("riveruz-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy(std::filesystem::path(RIVERUZ_SOURCE_DIR) / "assets" / "language",
                          folder / "language");
    {
        const Settings settings(folder / "ziviroda.ini");
        settings.writeText("Language", "Language", "ENGLISH");
        EditorSession session;
        session.programFolder = folder;
        loadSessionSettings(session, settings);
        MainWindowServices services;
        services.prompts = std::make_shared<bench::SilentPrompts>();
        Ttpform window(session, services);
        window.show();
        LanguageController& languages = window.languages();
        const std::array<std::string, 2> names{"FRANCAIS", "Chinese"};
        int n = 0;
        for (auto _ : state)
            languages.chooseLanguage(names[static_cast<std::size_t>(n++ % 2)]);
        if (window.findChild<QPushButton*>("btn11")->text() == "START" ||
            languages.forms().size() < 14)
            state.SkipWithError("the language did not reach the forms");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ApplyLanguageToAllForms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
