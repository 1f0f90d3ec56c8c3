// The status window's rules on real widgets, offscreen.
#include "gui/link/Tformerror.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace riveruz;

class TformerrorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // While a transfer runs, OK is disabled and both the close box and a click on OK leave the
    // window up. Only after setTransferRunning(false) and allowClosing does OK enable and Cancel
    // hide. A click then closes the window, after which state() reports it not closable again.
    void okIgnoredUntilClosingIsAllowed()
    {
        MessageTexts texts;
        texts.set("SendingOk", "Envoi OK");
        Tformerror w(texts);
        w.showStarting(UserText::fromLiteral("patientez svp..."));
        w.setTransferRunning(true);
        auto* ok = w.findChild<QPushButton*>("Button1");
        auto* label = w.findChild<QLabel*>("Label1");
        auto* cancel = w.findChild<QPushButton*>("ButtonCancel");
        QVERIFY(ok && label && cancel);
        QCOMPARE(label->text(), QString("patientez svp..."));
        QVERIFY(!ok->isEnabled());
        QVERIFY(cancel->isVisible());

        w.close(); // the close box while closing is not allowed
        QVERIFY(w.isVisible());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(w.isVisible());

        w.setStatus(UserText::fromKey("SendingOk"), false);
        QCOMPARE(label->text(), QString("Envoi OK"));
        // Values above 100 are capped, so 250 shows as a full bar of 100.
        w.setProgress(250);
        QCOMPARE(w.findChild<QProgressBar*>("ProgressBar1")->value(), 100);

        w.setTransferRunning(false);
        w.allowClosing();
        QVERIFY(ok->isEnabled());
        QVERIFY(!cancel->isVisible());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.state().closable());
    }

    // While a transfer runs, the Cancel button only raises cancelRequested, once per click; the
    // window does not stop anything itself.
    void cancelIsOfferedWhileRunning()
    {
        MessageTexts texts;
        Tformerror w(texts);
        w.showStarting(UserText::fromLiteral("x"));
        w.setTransferRunning(true);
        QSignalSpy spy(&w, &Tformerror::cancelRequested);
        QTest::mouseClick(w.findChild<QPushButton*>("ButtonCancel"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    // A failed port open hides the status window and opens a message box named portopenError under
    // the parent, holding the port path and the built-in text. A second failure finds that box and
    // adds no other.
    void portFailureClosesTheWindowAndExplains()
    {
        MessageTexts texts;
        QWidget parent;
        Tformerror w(texts, &parent);
        w.showStarting(UserText::fromLiteral("x"));
        w.portOpenFailed("/dev/ttyUSB0", "No such file or directory");
        QVERIFY(!w.isVisible());
        w.portOpenFailed("/dev/ttyUSB0", "again"); // one box, not one per failing step
        const auto boxes = parent.findChildren<QMessageBox*>("portopenError");
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0]->text().contains("/dev/ttyUSB0"));
        QVERIFY(boxes[0]->text().contains(
            QString::fromStdString(MessageTexts::builtIn("portopenError"))));
    }

    // Target lines collect in lblTargets, which stays hidden until the first line and is not
    // cleared by a later setStatus. Each line is escaped, so "<1>" reads as &lt;1&gt;, and a
    // failed line is coloured red. showOutcome hides the lines, and the next showStarting empties
    // them.
    void eachTargetsLineStaysAsItEnds()
    {
        MessageTexts texts;
        Tformerror w(texts);
        w.showStarting(UserText::fromLiteral("x"));
        auto* lines = w.findChild<QLabel*>("lblTargets");
        QVERIFY(lines && !lines->isVisible());
        w.addTargetLine("Door: brightness acknowledged", false);
        w.setStatus(UserText::fromLiteral("another port's progress"), false);
        w.addTargetLine("Shop <1>: FAILED", true);
        QVERIFY(lines->isVisible());
        QVERIFY(lines->text().contains("Door: brightness acknowledged"));
        QVERIFY(lines->text().contains("Shop &lt;1&gt;: FAILED")); // shown as text, not markup
        QVERIFY(lines->text().contains("rgb(255,0,0)"));
        w.showOutcome("Door: sent\nShop: FAILED", true); // the outcome repeats them all
        QVERIFY(!lines->isVisible());
        w.showStarting(UserText::fromLiteral("next"));
        QVERIFY(lines->text().isEmpty());
    }
};

QTEST_MAIN(TformerrorTest)
#include "TformerrorTest.moc"
