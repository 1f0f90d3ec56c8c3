// The editor: finds the program folder, reads the start-up settings, creates the main window
// and runs the event loop.
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "platform/HostDeviceTable.h"
#include "platform/HostProgramFolder.h"
#include "platform/QtTextRasterizer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("riveruz");

    const riveruz::ProgramFolder folder = riveruz::hostProgramFolder();
    folder.ensureExists();
    const riveruz::Settings settings(folder.settingsFile());
    riveruz::EditorSession session;
    session.programFolder = folder.folder();
    riveruz::loadSessionSettings(session, settings);
    riveruz::registerSignFont(folder);

    riveruz::MainWindowServices services;
    services.knownTargets = [&settings](std::string* error) {
        return riveruz::knownTargets(settings, error);
    };
    services.discoverPort = [&session, &settings] {
        session.port = riveruz::discoverHostPort(session.port, settings);
    };
    riveruz::Ttpform window(session, services);
    window.show();
    // Text bitmaps are measured in Arial's widths; say so at once when this system lacks a
    // face with those widths, rather than sending texts that are cut differently.
    const riveruz::FaceCheck face = riveruz::checkArialFace();
    if (!face.ok)
        QMessageBox::warning(&window, QString::fromStdString(session.messages.text("SystemMSG")),
                             QString::fromStdString(face.message));
    return app.exec();
}
