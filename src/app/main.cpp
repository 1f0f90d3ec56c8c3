// The editor: creates the session and the main window, then runs the event loop.
#include <QApplication>
#include <QCoreApplication>

#include "gui/Ttpform.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("riveruz");
    riveruz::EditorSession session;
    session.programFolder = QCoreApplication::applicationDirPath().toStdString();
    riveruz::MainWindowServices services;
    riveruz::Ttpform window(session, services);
    window.show();
    return app.exec();
}
