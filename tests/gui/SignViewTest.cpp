// The sign view under the preview, on the real main window offscreen: it shows a Texte item
// dot for dot as its bitmap file holds it (the file the upload reads), follows each key
// typed, runs a text wider than the sign through the strip, and paints lit dots red.
#include "core/editor/SignView.h"

#include "gui/preview/SignViewPlayback.h"
#include "gui/signview/DotMatrixView.h"
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/LookCheck.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// Where the bitmap file and the strip differ, as "x,y" texts; the strip's columns past the
// file must be dark.
QStringList differences(const QString& bitmapPath, const DotImage& strip)
{
    QStringList out;
    const QImage file(bitmapPath);
    if (file.isNull())
        return {"cannot read " + bitmapPath};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const bool inFile = x < file.width() && qRed(file.pixel(x, y)) >= 160;
            const bool shown = strip.at(x, y) == kLitDot;
            if (inFile != shown)
                out << QString("%1,%2").arg(x).arg(y);
        }
    return out;
}

} // namespace

class SignViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aTexteItemShowsItsBitmapDotForDotAndFollowsEachKey()
    {
        EditorWindow w;
        w.session.hardware.SignLength = 10;
        w.session.hardware.StyleHeight = 16;
        auto* view = w.find<DotMatrixView>("signView");
        QVERIFY(view);
        w.click("btn11");
        w.click("btn5");
        auto* memo = w.find<QPlainTextEdit>("Memo2");
        const QString path = QString::fromStdString(w.program().item(0).dirtext);
        DotImage before = view->dots();
        for (const char* key : {"S", "o", "l", "d", "e", "s", "3", "0", "%"}) {
            QTest::keyClicks(memo, key);
            QCOMPARE(view->matrixColumns(), 160);
            QCOMPARE(view->matrixRows(), 16);
            const QStringList wrong = differences(path, view->dots());
            QVERIFY2(wrong.isEmpty(), qPrintable(QString(key) + ": " + wrong.join(" ")));
            QVERIFY2(!(view->dots() == before), qPrintable(QString("no change after ") + key));
            before = view->dots();
        }
        // With RIVERUZ_SCREENSHOT_DIR set, the window with the sign view is saved.
        QVERIFY(test::saveShot(w.window.get(), "sign-view"));

        // The LEDs as painted: lit ones red, the others dark.
        const QImage painted = view->grab().toImage();
        int litLeds = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 160; ++x) {
                const QColor c = painted.pixelColor(view->ledRect(x, y).center());
                const bool lit = view->dots().at(x, y) == kLitDot;
                QVERIFY2(lit ? c.red() > 150 : c.red() < 80,
                         qPrintable(QString("%1,%2").arg(x).arg(y)));
                litLeds += lit;
            }
        QVERIFY(litLeds > 20);
    }

    void aTextWiderThanTheSignRunsThrough()
    {
        EditorWindow w;
        w.session.hardware.SignLength = 3;
        w.session.hardware.StyleHeight = 12;
        auto* view = w.find<DotMatrixView>("signView");
        auto* playback = w.window->findChild<SignViewPlayback*>("signViewPlayback");
        QVERIFY(view && playback);
        w.click("btn11");
        w.click("btn5");
        QTest::keyClicks(w.find<QPlainTextEdit>("Memo2"), "Soldes d'hiver");
        QCOMPARE(view->matrixColumns(), 36);
        QVERIFY(playback->timer().isActive());
        // The first column enters at the right edge: at tick t the strip shows the bitmap's
        // columns shifted right by 36 - t.
        const QImage file(QString::fromStdString(w.program().item(0).dirtext));
        const long long start = playback->tick();
        QTRY_VERIFY(playback->tick() >= start + 40);
        QVERIFY(test::saveShot(w.window.get(), "sign-view-scroll"));
        const long long t = playback->tick() % signViewRound(playback->content(), 36);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 36; ++x) {
                const int source = x - 36 + static_cast<int>(t);
                const bool inFile =
                    source >= 0 && source < file.width() && qRed(file.pixel(source, y)) >= 160;
                QCOMPARE(view->dots().at(x, y) == kLitDot, inFile);
            }
    }
};

QTEST_MAIN(SignViewTest)
#include "SignViewTest.moc"
