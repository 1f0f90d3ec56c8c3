// The virtual sign's window, offscreen: after a program of a picture and the time, the LED
// matrix shows the picture, the log holds the records, and nothing is cut off or unlabelled.
// With RIVERUZ_SCREENSHOT_DIR set the window is saved as sign-window.png.
#include "gui/signview/DotMatrixView.h"
#include "support/qt/LookCheck.h"
#include "window/TsignWindow.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace riveruz;
using namespace riveruz::sign;

namespace {

ReceivedRecord itemRecord(std::uint8_t sequence, std::uint8_t wireType, std::uint8_t part,
                          ByteString data)
{
    ItemFields f;
    f.sequence = sequence;
    f.nonStop = 1;
    f.entryEffect = 1;
    f.speed = 3;
    f.pause = 5;
    f.sizeAndLength = 0x30 | 6;
    f.wireType = wireType;
    f.part = part;
    f.data = std::move(data);
    ReceivedRecord r;
    r.kind = RecordKind::Item;
    r.fields = f;
    r.served = true;
    return r;
}

} // namespace

class SignWindowLookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheProgramAndTheRecords()
    {
        TsignWindow window(6, 16, "/dev/pts/7");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One picture part of 48 columns: a frame around the part, then the time.
        ByteString part(96, '\0');
        for (int g = 0; g < 6; ++g) {
            part[static_cast<std::size_t>(g * 16)] = '\xFF';
            part[static_cast<std::size_t>(g * 16 + 15)] = '\xFF';
        }
        SignState state;
        state.apply(itemRecord(1, 0xF5, 0x10, part));
        state.apply(itemRecord(2, 0xF3, 0x01, "\xF3"));
        state.completeUpload();
        window.recordTaken("item: #1 picture part 1/1, effect 1/0, speed 3, pause 5 -> 3C");
        window.recordTaken("item: #2 time, effect 1/0, speed 3, pause 5 -> F3");
        window.recordTaken("startdisplay");
        window.stateChanged(RecordKind::StartDisplay, state);
        auto* matrix = window.findChild<DotMatrixView*>("matrix");
        QVERIFY(matrix);
        QCOMPARE(matrix->matrixColumns(), 96);
        QCOMPARE(matrix->dots().at(0, 0), kLitDot);
        QCOMPARE(matrix->dots().at(47, 15), kLitDot);
        QCOMPARE(matrix->dots().at(48, 0), kDarkDot);
        QCOMPARE(window.findChild<QPlainTextEdit*>("recordLog")->blockCount(), 3);
        QVERIFY(test::saveShot(&window, "sign-window"));
        const QStringList problems = test::lookProblems(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(SignWindowLookTest)
#include "SignWindowLookTest.moc"
