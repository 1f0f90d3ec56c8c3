// A keystroke in the main window's Texte editor Memo2, measured from the key event to both
// bitmap files written (the 4-bit Texte bitmap and its "_12.bmp" companion) and the property
// panel shown again: the whole path a user's key takes through the window (key filter, text
// change, RenderTextItem, the panel's view). The text is 60 characters at 16 pt; the keys
// alternate between typing a 60th character and erasing it.
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "gui/editor/UserPrompts.h"
#include "platform/QtTextRasterizer.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace riveruz;

namespace {

// Any question or message during the benchmark is a failure, not a box to wait on.
class FailingPrompts : public UserPrompts
{
public:
    bool failed = false;
    bool askYesNo(QWidget*, const QString&, const QString&) override { return fail(), false; }
    SaveChoice askSaveChanges(QWidget*, const QString&, const QString&) override
    {
        fail();
        return SaveChoice::Discard;
    }
    void inform(QWidget*, const QString&, const QString&) override { fail(); }
    void warn(QWidget*, const QString&, const QString&) override { fail(); }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }

private:
    void fail() { failed = true; }
};

void press(QWidget* target, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

void BM_Memo2KeystrokeToBothBitmaps60CharsAt16pt(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("riveruz-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        const Settings settings(folder / "ziviroda.ini");
        settings.writeInt("system", "length", 10);
        settings.writeInt("system", "height", 16);
        EditorSession session;
        session.programFolder = folder;
        loadSessionSettings(session, settings);
        auto prompts = std::make_shared<FailingPrompts>();
        MainWindowServices services;
        services.prompts = prompts;
        Ttpform window(session, services);
        window.show();
        window.findChild<QPushButton*>("btn11")->click();
        window.findChild<QPushButton*>("btn5")->click();
        window.findChild<QComboBox*>("cbb1")->setCurrentIndex(3); // 16 pt
        auto* memo = window.findChild<QPlainTextEdit*>("Memo2");
        memo->setPlainText("Soldes d'hiver: -30% sur tout le magasin, jusqu'au 31 janvi");
        memo->moveCursor(QTextCursor::End);
        const ProgramItem& item = session.program.item(session.program.CurrentItem);
        const auto bitmap = folder / "Texte.0.bmp";
        const auto companion = folder / "Texte.0_12.bmp";
        int n = 0;
        for (auto _ : state) {
            if (n++ % 2 == 0)
                press(memo, Qt::Key_E, "e");
            else
                press(memo, Qt::Key_Backspace, {});
        }
        if (prompts->failed || item.text.size() < 59 || !std::filesystem::exists(bitmap) ||
            !std::filesystem::exists(companion) || item.fontsize != 16)
            state.SkipWithError("a key did not reach both bitmaps");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Memo2KeystrokeToBothBitmaps60CharsAt16pt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
