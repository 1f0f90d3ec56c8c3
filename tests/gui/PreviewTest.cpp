// The preview on the real main window, offscreen: a chosen line loads the clip its item
// needs and times the frame timer; the player steps only decoded frames; a missing clip
// leaves a dark screen; the clip library holds every clip the choice can name.
#include "core/editor/PreviewLibrary.h"
#include "gui/preview/PreviewPlayback.h"
#include "gui/preview/TGifPlayer.h"
#include "support/qt/EditorWindowFixture.h"

#include <QImageReader>
#include <QTimer>
#include <QtTest>
#include <set>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// The library the build drew beside the programs.
std::filesystem::path builtVideoDir()
{
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
           "bin" / "video";
}

} // namespace

class PreviewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyClipTheChoiceNamesExistsAndDecodes()
    {
        const auto video = builtVideoDir();
        std::set<std::string> clips;
        forEachPreviewVariant([&](const ProgramItem& item, const ClipContext& context) {
            if (const auto choice = chooseClip(item, context)) {
                clips.insert(choice->clip);
                if (!choice->exitClip.empty())
                    clips.insert(choice->exitClip);
            }
        });
        QVERIFY(clips.size() > 250);
        for (const std::string& clip : clips) {
            const auto gif = gifPathFor(clipPathUnder(video, clip));
            QImageReader reader(QString::fromStdString(gif.string()));
            const QImage first = reader.read();
            QVERIFY2(!first.isNull(), gif.c_str());
            QCOMPARE(first.size(), QSize(192, 192));
        }
    }

    void choosingALineLoadsItsClipAndInterval()
    {
        EditorWindow w;
        auto* preview = w.window->findChild<PreviewPlayback*>("previewPlayback");
        auto* player = w.find<TGifPlayer>("ShockwaveFlash1");
        auto* frames = w.window->findChild<QTimer*>("Anim_tmr");
        QVERIFY(preview && player && frames);
        QVERIFY(w.window->findChild<QTimer*>("flashplay"));
        QVERIFY(w.window->findChild<QTimer*>("Timer2"));
        preview->setVideoDir(builtVideoDir());
        for (const char* button : {"btn2", "btn3", "btn4"}) {
            w.click("btn11");
            w.click(button);
            w.click("OK");
        }
        for (int line = 0; line < w.list()->count(); ++line) {
            w.chooseLine(line);
            const ProgramItem& item = w.program().item(line);
            const auto choice = chooseClip(item, {true, false, true});
            QVERIFY(choice);
            QCOMPARE(player->property("Movie").toString().toStdString(),
                     gifPathFor(clipPathUnder(builtVideoDir(), choice->clip)).string());
            QVERIFY(player->property("TotalFrames").toInt() > 0);
            QCOMPARE(player->property("CurrentFrame").toInt(), 0);
            QCOMPARE(frames->interval(), frameIntervalMs(item));
            QVERIFY(frames->isActive());
        }
        // With RIVERUZ_SCREENSHOT_DIR set, the window with a clip part-way through is saved.
        if (const QString dir = qEnvironmentVariable("RIVERUZ_SCREENSHOT_DIR"); !dir.isEmpty()) {
            for (int i = 0; i < 7; ++i)
                player->Forward();
            QVERIFY(w.window->grab().save(dir + "/preview.png"));
        }
    }

    // Plain text and picture items show the entry clip, then the exit clip, in turn. At the
    // end of a clip the other one is loaded and Timer2 rests on a single-shot timer, rather
    // than waiting in a nested event loop inside its own tick.
    void theEntryAndExitClipsSwapOnASingleShotTimer()
    {
        EditorWindow w;
        auto* preview = w.window->findChild<PreviewPlayback*>("previewPlayback");
        auto* player = w.find<TGifPlayer>("ShockwaveFlash1");
        QVERIFY(preview && player);
        preview->setVideoDir(builtVideoDir());
        w.click("btn11");
        w.click("btn2");
        w.click("OK");
        ProgramItem& item = w.program().item(0);
        item.itemtype = itemtype::kPlainText;
        item.inmode = 2;
        item.outmode = 3;
        preview->itemSelected();
        QVERIFY(preview->swapTimer().isActive());
        QVERIFY(!preview->frameTimer().isActive());
        const QString entry = player->Movie();
        QVERIFY(entry.endsWith("textin2.gif"));
        QTRY_VERIFY(player->Movie() != entry);
        QVERIFY(player->Movie().endsWith("textout3.gif"));
        QVERIFY(!preview->swapTimer().isActive());
        QTimer* rest = nullptr;
        for (QTimer* t : preview->findChildren<QTimer*>())
            if (t->isSingleShot() && t->isActive())
                rest = t;
        QVERIFY(rest);
        QCOMPARE(rest->interval(), kClipSwapDelayMs);
        QTRY_VERIFY(preview->swapTimer().isActive());
        QTRY_VERIFY(player->Movie() == entry);
    }

    void aMissingClipShowsADarkScreenAndNothingSteps()
    {
        TGifPlayer player;
        QVERIFY(!player.SetMovie("/no/such/folder/Clip.SWF"));
        QCOMPARE(player.Movie(), QString("/no/such/folder/clip.gif"));
        QCOMPARE(player.TotalFrames(), 0);
        player.Forward();
        player.Rewind();
        QCOMPARE(player.CurrentFrame(), 0);
        const QImage shown = player.grab().toImage();
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::black));
    }

    void forwardWrapsOverTheDecodedFrames()
    {
        TGifPlayer player;
        const auto clip = gifPathFor(clipPathUnder(builtVideoDir(), "Ani_Static/3.swf"));
        QVERIFY(player.SetMovie(QString::fromStdString(clip.string())));
        const int total = player.TotalFrames();
        QVERIFY(total >= 2);
        for (int i = 0; i < total; ++i)
            player.Forward();
        QCOMPARE(player.CurrentFrame(), 0);
        player.Forward();
        QCOMPARE(player.CurrentFrame(), 1);
        player.Rewind();
        QCOMPARE(player.CurrentFrame(), 0);
    }
};

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
