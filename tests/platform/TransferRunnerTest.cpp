// A send on the worker thread: one at a time, reports arriving on the UI thread, and Cancel
// stopping it between records with the port closed.
#include "platform/TransferRunner.h"

#include "core/upload/SendSequence.h"
#include "platform/QtPictureLoader.h"
#include "support/qt/SignProcess.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

SendSnapshot slowProgram()
{
    SendSnapshot s;
    s.targets = {{"SIGN000001", 0, ""}};
    s.scheduleText = std::string(112, '0');
    for (int i = 0; i < 20; ++i) {
        s.program.item(i).itemtype = static_cast<std::uint8_t>(i + 1);
        s.program.count++;
    }
    return s;
}

TEST(TransferRunner, CancelStopsBetweenRecordsAndOnlyOneTransferRuns)
{
    test::SignProcess sign({"--delay", "100"}); // every answer takes 100 ms
    ASSERT_FALSE(sign.device().empty());
    TransferRunner runner;
    QSignalSpy finished(&runner, &TransferRunner::finished);
    QSignalSpy texts(&runner, &TransferRunner::statusText);
    const SendSnapshot snapshot = slowProgram();
    std::atomic<bool> reportCancelled{false};
    Qt::HANDLE workerThread = nullptr;
    ASSERT_TRUE(runner.start(
        [&](SignLink& link, const std::atomic<bool>& cancel) {
            workerThread = QThread::currentThreadId();
            SendSequence sequence(link, loadPictureWithQt, {}, &cancel);
            reportCancelled = sequence.run(snapshot).cancelled;
        },
        sign.device()));
    EXPECT_TRUE(runner.isRunning());
    EXPECT_FALSE(runner.start([](SignLink&, const std::atomic<bool>&) {}, sign.device()));

    // Cancel once the items have started.
    for (int waited = 0; sign.logOf("item").empty() && waited < 5000; waited += 10)
        QTest::qWait(10);
    ASSERT_FALSE(sign.logOf("item").empty());
    runner.cancel();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(runner.isRunning());
    EXPECT_TRUE(reportCancelled);
    EXPECT_NE(workerThread, QThread::currentThreadId());
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last().at(0).toString(), "Cancelled");
    EXPECT_LT(sign.logOf("item").size(), 20u);
    EXPECT_TRUE(sign.logOf("startdisplay").empty());
    // The port was closed: the next transfer opens it again at once.
    QSignalSpy again(&runner, &TransferRunner::finished);
    bool opened = false;
    ASSERT_TRUE(
        runner.start([&](SignLink& link, const std::atomic<bool>&) { opened = link.OpenPort(); },
                     sign.device()));
    ASSERT_TRUE(again.wait(5000));
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace riveruz
