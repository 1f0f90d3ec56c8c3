// The preview's frame step and the sign view's update, offscreen.
//
// BM_PreviewFrameStepWithPaint: one Forward of the preview player on a decoded clip and the
// synchronous repaint of its 192 x 192 screen.
// BM_SignViewUpdateAfterKeystroke: after a key in Memo2 has redrawn the Texte bitmap (not
// timed), the sign view's share: reading the bitmap file the upload reads, computing the
// strip at the sign's width, and repainting the LEDs that changed. The keys alternate between
// typing a 30th character and erasing it, on a 160-dot sign. Argument 1 includes the
// repaint of the LEDs that changed (the figure); 0 leaves it out, to show the split.
#include "SilentPrompts.h"
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "gui/editor/PropertyPanel.h"
#include "gui/preview/SignViewPlayback.h"
#include "gui/preview/TGifPlayer.h"
#include "gui/signview/DotMatrixView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

using namespace riveruz;

namespace {

void press(QWidget* target, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

// A repaint of a window the platform has not exposed yet paints nothing.
void waitExposed(QWidget& w)
{
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Counts the paints of a player, so the benchmark knows it measured painting.
class CountingPlayer : public TGifPlayer
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        TGifPlayer::paintEvent(e);
    }
};

void BM_PreviewFrameStepWithPaint(benchmark::State& state)
{
    const auto clip = std::filesystem::path(RIVERUZ_SIGN_EXE).parent_path() / "video" / "time" /
                      "time-z" / "time-z-3.gif";
    CountingPlayer player;
    player.resize(192, 192);
    player.show();
    waitExposed(player);
    if (!player.SetMovie(QString::fromStdString(clip.string()))) {
        state.SkipWithError("the clip library is not built (target riveruz_clip_library)");
        return;
    }
    const int before = player.paints;
    for (auto _ : state) {
        player.Forward();
        player.repaint();
    }
    if (player.paints - before < static_cast<int>(state.iterations()))
        state.SkipWithError("the player did not paint at every step");
}
BENCHMARK(BM_PreviewFrameStepWithPaint)->Unit(benchmark::kMicrosecond);

void BM_SignViewUpdateAfterKeystroke(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("riveruz-signview-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        const Settings settings(folder / "ziviroda.ini");
        settings.writeInt("system", "length", 10);
        settings.writeInt("system", "height", 16);
        EditorSession session;
        session.programFolder = folder;
        loadSessionSettings(session, settings);
        MainWindowServices services;
        services.prompts = std::make_shared<bench::SilentPrompts>();
        Ttpform window(session, services);
        window.show();
        waitExposed(window);
        window.findChild<QPushButton*>("btn11")->click();
        window.findChild<QPushButton*>("btn5")->click();
        auto* memo = window.findChild<QPlainTextEdit*>("Memo2");
        memo->setPlainText("Soldes d'hiver -30% jusqu'au");
        memo->moveCursor(QTextCursor::End);
        auto* playback = window.findChild<SignViewPlayback*>("signViewPlayback");
        auto* view = window.findChild<DotMatrixView*>("signView");
        // The key's own work runs untimed; the sign view is then updated under the clock.
        QObject::disconnect(window.findChild<PropertyPanel*>(), nullptr, playback, nullptr);
        bool typing = true;
        for (auto _ : state) {
            state.PauseTiming();
            if (typing)
                press(memo, Qt::Key_W, "W");
            else
                press(memo, Qt::Key_Backspace, {});
            typing = !typing;
            // The editor's own repaint after the key, so the timed repaint is the view's.
            window.repaint();
            state.ResumeTiming();
            playback->refresh();
            if (state.range(0) != 0)
                view->repaint();
        }
    }
    std::filesystem::remove_all(folder);
}
// Each key also writes two bitmaps with their flushes (untimed), so the count is fixed.
BENCHMARK(BM_SignViewUpdateAfterKeystroke)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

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
