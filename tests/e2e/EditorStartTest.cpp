// The editor as a user starts it: the whole process, offscreen, ended by its timing option
// once the window has been drawn.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(EditorStart, QuitsAfterTheFirstPaint)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(RIVERUZ_EDITOR_EXE, {"--quit-after-first-paint"});
    ASSERT_TRUE(p.waitForFinished(30000)) << "the editor did not end after its first paint";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST(EditorStart, HelpNamesTheProgramFileArgument)
{
    QProcess p;
    p.start(RIVERUZ_EDITOR_EXE, {"--help"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string out = p.readAllStandardOutput().toStdString();
    EXPECT_NE(out.find("FILE.db"), std::string::npos) << out;
    EXPECT_NE(out.find("--quit-after-first-paint"), std::string::npos) << out;
}

} // namespace
