/*
 * Open and save commands for the program document. Each returns true only when the command went
 * through. open first asks whether unsaved changes may be dropped, which can itself run save, and
 * then asks for a file and loads it through the document. Errors come back as a warning and a
 * false result. Warnings from opening are shown together but do not fail it. The dialogs start in
 * the program file folder when it exists or can be made, otherwise in the program folder.
 */
#include "gui/editor/ProgramFileCommands.h"

#include "core/editor/ProgramDocument.h"
#include "core/i18n/MessageTexts.h"
#include "gui/editor/UserPrompts.h"

#include <QObject>
#include <QStringList>
#include <system_error>

namespace riveruz {
namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

std::filesystem::path toPath(const QString& s)
{
    // Going through UTF-16 keeps non-ASCII file names whole.
    return std::filesystem::path(s.toStdU16String());
}

} // namespace

QString ProgramFileCommands::title() const
{
    return qs(m_ctx.messages.text("SystemMSG"));
}

QString ProgramFileCommands::startFolder() const
{
    const std::filesystem::path data = programFileFolder(m_ctx.programFolder);
    std::error_code ec;
    // The error_code overloads do not throw. If the folder still is not a directory afterwards,
    // the program folder is used instead.
    std::filesystem::create_directories(data, ec);
    return qs((std::filesystem::is_directory(data, ec) ? data : m_ctx.programFolder).string());
}

bool ProgramFileCommands::open()
{
    if (!mayDiscardChanges())
        return false;
    const QString path = m_ctx.prompts.openFileName(m_ctx.window, QObject::tr("Ouvrir"),
                                                    startFolder(), QString(kProgramFileFilter));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return false;
    return openPath(path);
}

bool ProgramFileCommands::openPath(const QString& path)
{
    const ProgramFileResult r =
        m_ctx.document.open(toPath(path), m_ctx.settings, m_ctx.rasterizer, m_ctx.pictures);
    if (!r.ok()) {
        m_ctx.prompts.warn(m_ctx.window, title(), qs(r.error));
        return false;
    }
    if (!r.warnings.empty()) {
        // Warnings are joined one per line into a single message.
        QStringList lines;
        for (const std::string& w : r.warnings)
            lines << qs(w);
        m_ctx.prompts.inform(m_ctx.window, title(), lines.join('\n'));
    }
    return true;
}

bool ProgramFileCommands::save()
{
    const QString chosen = m_ctx.prompts.saveFileName(m_ctx.window, QObject::tr("Enregistrer"),
                                                      startFolder(), QString(kProgramFileFilter));
    if (chosen.isEmpty())
        return false;
    const ProgramFileResult r =
        m_ctx.document.save(withProgramFileExtension(toPath(chosen)), m_ctx.settings);
    if (!r.ok()) {
        m_ctx.prompts.warn(m_ctx.window, title(), qs(r.error));
        return false;
    }
    return true;
}

bool ProgramFileCommands::mayDiscardChanges()
{
    if (!m_ctx.document.isModified())
        return true;
    // Save continues only if saving succeeds, so cancelling its dialog also stops the open.
    // Discard continues, and any other answer stops.
    switch (m_ctx.prompts.askSaveChanges(m_ctx.window, title(),
                                         qs(m_ctx.messages.text("SaveChanges")))) {
    case UserPrompts::SaveChoice::Save:
        return save();
    case UserPrompts::SaveChoice::Discard:
        return true;
    default:
        return false;
    }
}

} // namespace riveruz
