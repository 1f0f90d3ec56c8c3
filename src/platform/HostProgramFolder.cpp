/*
 * Finds the program folder by gathering the executable's directory, the user data location,
 * whether that directory is writable and whether this is Windows, and passing them to
 * ProgramFolder::locate. The sign font is then registered from that folder.
 */
#include "platform/HostProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

namespace riveruz {

ProgramFolder hostProgramFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    ProgramFolderInputs inputs;
    // Converted through UTF-16 so that paths with non-ASCII characters survive on Windows.
    inputs.executableDir = std::filesystem::path(exeDir.toStdU16String());
    // ~/.local/share, or $XDG_DATA_HOME when it is set.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    inputs.dataHome = std::filesystem::path(dataHome.toStdU16String());
    inputs.executableDirWritable = QFileInfo(exeDir).isWritable();
#ifdef _WIN32
    inputs.windows = true;
#endif
    return ProgramFolder::locate(inputs);
}

std::optional<QString> registerSignFont(const ProgramFolder& folder)
{
    const std::filesystem::path file = folder.signFontFile();
    std::error_code ec;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdU16String(file.u16string()));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A negative id means Qt could not load the file as a font; as with a missing family, no
    // message is given.
    if (id < 0 || families.isEmpty())
        return std::nullopt;
    return families.front();
}

} // namespace riveruz
