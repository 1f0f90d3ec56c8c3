// "SET TIME" from the main window reaches the virtual sign over a pseudo-terminal: with the
// port named, and with nothing configured, found by port discovery.
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "gui/link/Tformerror.h"
#include "platform/HostDeviceTable.h"
#include "platform/TransferRunner.h"
#include "support/TempDir.h"
#include "support/qt/SignProcess.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

// Each test gets a fresh temporary folder, a settings file inside it, an editor session and window
// services. Members are built in declaration order, so the folder exists before the settings
// object names its file, and the settings exist before SetUp reads them.
struct SetClockFixture : ::testing::Test
{
    test::TempDir folder;
    Settings settings{folder.path() / "ziviroda.ini"};
    EditorSession session;
    MainWindowServices services;

    void SetUp() override
    {
        // One registered sign, SHOP000001 with height flag 0, is written before
        // loadSessionSettings so that the session starts out knowing it. Every expected status
        // line in this file begins with that address.
        settings.writeInt("signs", "count", 1);
        settings.writeText("signs", "address1", "SHOP000001");
        settings.writeInt("signs", "height1", 0);
        loadSessionSettings(session, settings);
        // The lambda rereads the targets from the settings on every call and captures this. A
        // window must therefore not call it after the fixture is gone.
        services.knownTargets = [this](std::string* error) {
            return knownTargets(settings, error);
        };
    }

    // Runs "SET TIME" and waits for the transfer to end; returns the status text, one line
    // per target.
    QString setTime(Ttpform& window)
    {
        // The spy is attached before the menu is triggered, so a transfer that finishes at once is
        // still counted.
        QSignalSpy finished(&window.transfers(), &TransferRunner::finished);
        window.findChild<QAction*>("TimeMenu")->trigger();
        // After ten seconds without a finished signal the expectation fails, but the label text is
        // still returned. The caller's comparison then reports what the window showed.
        EXPECT_TRUE(finished.wait(10000));
        return window.statusWindow().findChild<QLabel*>("Label1")->text();
    }
};

TEST_F(SetClockFixture, ClockRecordReachesTheSignNamedByItsDevice)
{
    test::SignProcess sign({});
    ASSERT_FALSE(sign.device().empty());
    // Setting the device name directly means the window has no need for port discovery.
    session.port.DiscoveredPortName = sign.device();
    Ttpform window(session, services);
    EXPECT_EQ(setTime(window), QString("SHOP000001: clock acknowledged"));
    const auto clocks = sign.logOf("clock");
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_EQ(clocks[0]["address"], "SHOP000001");
    EXPECT_EQ(clocks[0]["answer"], "aa");
    EXPECT_TRUE(clocks[0]["fields"]["wellFormed"].get<bool>());
    EXPECT_TRUE(window.statusWindow().state().closable());
}

TEST_F(SetClockFixture, DiscoveryFindsTheRegisteredSignWithNoPortConfigured)
{
    test::SignProcess sign({});
    ASSERT_FALSE(sign.device().empty());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Discovery looks for the registered sign under XDG_RUNTIME_DIR, so the variable is pointed at
    // the sign's runtime directory. The old value is restored at the end.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(sign.runtimeDir().string()));
    services.discoverPort = [this] { session.port = discoverHostPort(session.port, settings); };
    ASSERT_TRUE(session.port.DiscoveredPortName.empty());
    Ttpform window(session, services);
    EXPECT_EQ(setTime(window), QString("SHOP000001: clock acknowledged"));
    EXPECT_EQ(session.port.DiscoveredPortName, sign.device());
    EXPECT_EQ(sign.logOf("clock").size(), 1u);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

TEST_F(SetClockFixture, SilentSignIsReportedInRed)
{
    // With --silent the sign gives no answer. The expected line carries the failure reason, and
    // the label is flagged red.
    test::SignProcess sign({"--silent"});
    session.port.DiscoveredPortName = sign.device();
    Ttpform window(session, services);
    EXPECT_TRUE(setTime(window).startsWith("SHOP000001: FAILED (clock not acknowledged)"));
    EXPECT_TRUE(window.statusWindow().findChild<QLabel*>("Label1")->property("red").toBool());
}

} // namespace
} // namespace riveruz
