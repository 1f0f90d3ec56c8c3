// The editor: finds the program folder, reads the start-up settings, creates the main window
// and runs the event loop.
//
// Usage: riveruz [FILE.db] [--quit-after-first-paint]
//   FILE.db                  a program file to open at start
//   --quit-after-first-paint ends the editor once its window has been drawn (for timing the
//                            start-up); the exit status is 0
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "platform/HostDeviceTable.h"
#include "platform/HostProgramFolder.h"
#include "platform/QtTextRasterizer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

namespace {

// Quits the application after the first paint of the watched window.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("riveruz");
    QCoreApplication::setApplicationVersion("3.4");

    QCommandLineParser parser;
    parser.setApplicationDescription("Riveruz: editor and uploader for LED signs");
    parser.addHelpOption();
    const QCommandLineOption quitAfterPaint(
        "quit-after-first-paint", "End once the window has been drawn (start-up timing).");
    parser.addOption(quitAfterPaint);
    parser.addPositionalArgument("file", "A program file (.db) to open at start.", "[FILE.db]");
    parser.process(app);

    const riveruz::ProgramFolder folder = riveruz::hostProgramFolder();
    folder.ensureExists();
    const riveruz::Settings settings(folder.settingsFile());
    riveruz::EditorSession session;
    session.programFolder = folder.folder();
    riveruz::loadSessionSettings(session, settings);
    riveruz::registerSignFont(folder);

    riveruz::MainWindowServices services;
    services.helpPagesDir = folder.helpPagesDir();
    services.faqDir = folder.faqDir();
    services.knownTargets = [&settings](std::string* error) {
        return riveruz::knownTargets(settings, error);
    };
    services.discoverPort = [&session, &settings] {
        session.port = riveruz::discoverHostPort(session.port, settings);
    };
    riveruz::Ttpform window(session, services);
    const bool timing = parser.isSet(quitAfterPaint);
    QuitAfterFirstPaint quitter;
    if (timing)
        window.installEventFilter(&quitter);
    window.show();
    // Text bitmaps are measured in Arial's widths; say so at once when this system lacks a
    // face with those widths, rather than sending texts that are cut differently.
    const riveruz::FaceCheck face = riveruz::checkArialFace();
    if (!face.ok && !timing)
        QMessageBox::warning(&window, QString::fromStdString(session.messages.text("SystemMSG")),
                             QString::fromStdString(face.message));
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        window.openProgramFile(files.front());
    return app.exec();
}
