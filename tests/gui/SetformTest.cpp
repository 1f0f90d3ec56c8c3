// The hardware setup and the known signs on real widgets, offscreen: what setform shows, OK
// with and without the manual port, a port above 6, no port chosen, and the signs dialog
// checking the address and the port as they are typed and writing the list.
#include "core/editor/SessionSettings.h"
#include "core/settings/KnownSigns.h"
#include "gui/device/Tsetform.h"
#include "gui/link/Tformerror.h"
#include "platform/TransferRunner.h"
#include "support/qt/EditorWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// A missing control logs its form and name and returns null, so the warning shows which lookup
// failed.
template <class T = QWidget> T* in(const EditorWindow& w, const char* form, const QString& name)
{
    T* control = w.find<QDialog>(form)->findChild<T*>(name);
    if (!control)
        qWarning("no control %s.%s", form, qPrintable(name));
    return control;
}

} // namespace

class SetformTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The dialog shows the values held in memory. Port 9 is above 6 and shows the Com6 radio. The
    // length box runs from 3 to 23, there are seven style radios ending with Style G, and no known
    // sign is preselected.
    void showsTheValuesInMemoryAndTheKnownSigns()
    {
        EditorWindow w;
        w.knowSigns({"SHOP000001", "DOOR000002"});
        w.session.port.PortNumber = 9;
        w.session.hardware.SignLength = 12;
        w.session.hardware.StyleIndex = 3;
        w.trigger("ReglerHeure1");
        QVERIFY(in<QRadioButton>(w, "setform", "rdcomItem6")->isChecked()); // "Com6"
        QCOMPARE(in<QSpinBox>(w, "setform", "SpinEdit1")->value(), 12);
        QCOMPARE(in<QSpinBox>(w, "setform", "SpinEdit1")->minimum(), 3);
        QCOMPARE(in<QSpinBox>(w, "setform", "SpinEdit1")->maximum(), 23);
        QVERIFY(in<QRadioButton>(w, "setform", "rgStyleItem3")->isChecked());
        QCOMPARE(in<QRadioButton>(w, "setform", "rgStyleItem6")->text(), QString("Style G"));
        auto* signs = in<QComboBox>(w, "setform", "cbb1");
        QCOMPARE(signs->count(), 2);
        QCOMPARE(signs->currentIndex(), -1);
        QVERIFY(!in(w, "setform", "ComboBox1")->isEnabled());
        QVERIFY(!in(w, "setform", "ComboBox2")->isVisible());
        QVERIFY(!in(w, "setform", "lbl2")->isVisible());

        // OK without touching the port keeps port 9 rather than storing the Com6 it shows.
        in<QAbstractButton>(w, "setform", "Button1")->click();
        QCOMPARE(w.session.port.PortNumber, 9);
        QCOMPARE(w.settings.readInt("system", "commport", 0), 9);
    }

    void okWithTheManualPortStoresTheChoicesAndSendsNothing()
    {
        EditorWindow w;
        int discoveries = 0;
        // The old window is destroyed before its replacement is built, so only the new window with
        // the counting discovery remains.
        w.window.reset(); // remade with a discovery that counts
        MainWindowServices services;
        services.prompts = w.prompts;
        services.knownTargets = [&w](std::string* e) { return knownTargets(w.settings, e); };
        services.discoverPort = [&discoveries] { ++discoveries; };
        // Building the window in the test swaps in a discovery that only counts its calls, so the
        // test can check when OK runs it.
        w.window = std::make_unique<Ttpform>(w.session, services);
        w.window->show();

        w.trigger("ReglerHeure1");
        in<QCheckBox>(w, "setform", "CheckBox1")->setChecked(true);
        in<QRadioButton>(w, "setform", "rdcomItem2")->click();
        in<QSpinBox>(w, "setform", "SpinEdit1")->setValue(20);
        // Style F stores height 16 and height2 5, as the reads below show.
        in<QRadioButton>(w, "setform", "rgStyleItem5")->click(); // Style F
        in<QAbstractButton>(w, "setform", "Button1")->click();
        QCOMPARE(discoveries, 0);
        QVERIFY(!w.find<QDialog>("setform")->isVisible());
        QCOMPARE(w.settings.readInt("system", "commport", 0), 2);
        QCOMPARE(w.settings.readInt("system", "length", 0), 20);
        QCOMPARE(w.settings.readInt("system", "height", 0), 16);
        QCOMPARE(w.settings.readInt("system", "height2", 0), 5);
        // OK starts no transfer and shows no status window.
        QVERIFY(!w.window->transfers().isRunning());
        QVERIFY(!w.window->statusWindow().isVisible());

        // Without the manual box OK runs port discovery.
        w.trigger("ReglerHeure1");
        in<QCheckBox>(w, "setform", "CheckBox1")->setChecked(false);
        in<QAbstractButton>(w, "setform", "Button1")->click();
        QCOMPARE(discoveries, 1);
    }

    void aTypedServerPortIsCheckedKeptAndUsed()
    {
        EditorWindow w;
        w.trigger("ReglerHeure1");
        auto* typed = in<QLineEdit>(w, "setform", "edtManualPort");
        // The typed port box is enabled only while the manual box is ticked.
        QVERIFY(!typed->isEnabled());
        in<QCheckBox>(w, "setform", "CheckBox1")->setChecked(true);
        QVERIFY(typed->isEnabled());

        // A malformed name is shown as typed and OK keeps the dialog open, writing nothing.
        typed->setText("tcp://shop");
        QVERIFY(in<QLabel>(w, "setform", "lblManualPortProblem")->isVisible());
        in<QAbstractButton>(w, "setform", "Button1")->click();
        QVERIFY(w.find<QDialog>("setform")->isVisible());
        QCOMPARE(w.prompts->warnings.size(), 1);
        // Reading with the default "none" shows that the manualport key is absent, not just empty.
        QCOMPARE(w.settings.readText("system", "manualport", "none"), std::string("none"));

        typed->setText("tcp://127.0.0.1:4001");
        QVERIFY(!in<QLabel>(w, "setform", "lblManualPortProblem")->isVisible());
        in<QAbstractButton>(w, "setform", "Button1")->click();
        QVERIFY(!w.find<QDialog>("setform")->isVisible());
        QCOMPARE(w.settings.readText("system", "manualport", ""),
                 std::string("tcp://127.0.0.1:4001"));
        QCOMPARE(portDeviceName(w.session.port), std::string("tcp://127.0.0.1:4001"));

        // The next start takes it up again, with the manual box ticked.
        EditorSession next;
        // A fresh session loaded from the same settings gets the manual box and the name back.
        loadSessionSettings(next, w.settings);
        QVERIFY(next.port.ManualPort);
        QCOMPARE(next.port.ManualPortName, std::string("tcp://127.0.0.1:4001"));

        // Emptied, the key goes.
        w.trigger("ReglerHeure1");
        in<QLineEdit>(w, "setform", "edtManualPort")->clear();
        in<QAbstractButton>(w, "setform", "Button1")->click();
        // An empty box removes the key, so the "none" default comes back.
        QCOMPARE(w.settings.readText("system", "manualport", "none"), std::string("none"));
    }

    // The Add button follows the checks as each key is typed. Ten characters are needed for the
    // address, and a port name needs a port number. Save writes a list that readKnownSigns reads
    // back, and the setup's selector shows it.
    void theSignsDialogChecksAsTypedAndWritesTheList()
    {
        EditorWindow w;
        w.trigger("ReglerHeure1");
        in<QAbstractButton>(w, "setform", "btnSigns")->click();
        QVERIFY(w.find<QDialog>("signsForm")->isVisible());
        auto* address = in<QLineEdit>(w, "signsForm", "edtAddress");
        auto* add = in<QAbstractButton>(w, "signsForm", "btnAdd");
        auto* problem = in<QLabel>(w, "signsForm", "lblProblem");
        QTest::keyClicks(in<QLineEdit>(w, "signsForm", "edtName"), "Shop front");
        QTest::keyClicks(address, "SHOP00000"); // 9 characters
        QVERIFY(!add->isEnabled());
        QVERIFY(problem->text().contains("has 9 characters; a sign address has exactly 10"));
        QTest::keyClicks(address, "1");
        QVERIFY(add->isEnabled());
        QVERIFY(problem->text().isEmpty());
        QTest::keyClicks(in<QLineEdit>(w, "signsForm", "edtPort"), "tcp://host");
        QVERIFY(!add->isEnabled()); // no port number yet
        QVERIFY(!problem->text().isEmpty());
        QTest::keyClicks(in<QLineEdit>(w, "signsForm", "edtPort"), ":4001");
        QVERIFY(add->isEnabled());
        add->click();
        QCOMPARE(in<QTableWidget>(w, "signsForm", "lstSigns")->rowCount(), 1);
        in<QAbstractButton>(w, "signsForm", "btnSave")->click();
        const KnownSignsRead read = readKnownSigns(w.settings.load());
        QCOMPARE(read.signs.size(), std::size_t(1));
        QCOMPARE(read.signs[0].address, std::string("SHOP000001"));
        QCOMPARE(read.signs[0].name, std::string("Shop front"));
        QCOMPARE(read.signs[0].port, std::string("tcp://host:4001"));
        // The setup's sign selector shows the new sign.
        QCOMPARE(in<QComboBox>(w, "setform", "cbb1")->count(), 1);

        // Remove, then OK: the list is empty again.
        w.trigger("SignsMenu");
        // SignsMenu opens the signs dialog again. A row must be selected before Remove takes it
        // out of the list.
        auto* list = in<QTableWidget>(w, "signsForm", "lstSigns");
        list->selectRow(0);
        in<QAbstractButton>(w, "signsForm", "btnRemove")->click();
        in<QAbstractButton>(w, "signsForm", "btnSave")->click();
        QVERIFY(readKnownSigns(w.settings.load()).signs.empty());
    }
};

QTEST_MAIN(SetformTest)
#include "SetformTest.moc"
