// main() for GoogleTest executables that need a Qt application object (fonts, images,
// serial ports). Runs offscreen.
#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
// The desktop-session note (no XDG_RUNTIME_DIR on a build machine) is noise in test output.
void quietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("QStandardPaths:"))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
