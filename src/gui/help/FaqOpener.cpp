/*
 * Opens the questions-and-answers PDF. The core's chooseFaq picks a file from the FAQ folder for
 * the stored language; the context's prompts then warn or ask before the context's opener hands
 * the file to the desktop.
 */
#include "gui/help/FaqOpener.h"

#include "core/base/Utf8Path.h"
#include "core/editor/HelpDocuments.h"
#include "core/i18n/MessageTexts.h"
#include "core/settings/Settings.h"
#include "gui/editor/UserPrompts.h"

namespace riveruz {

FaqOpener::FaqOpener(Context context, QObject* parent)
    : QObject(parent), m_context(std::move(context))
{
}

void FaqOpener::btn14Click()
{
    const FaqChoice choice =
        chooseFaq(m_context.faqDir, m_context.settings.read(settingkeys::language));
    const QString title = QString::fromStdString(m_context.messages.text("SystemMSG"));
    const QString notice = QString::fromStdString(choice.notice);
    // An empty file means there is no sheet to show: the notice explaining why is shown as a
    // warning and nothing opens.
    if (choice.file.empty()) {
        m_context.prompts.warn(m_context.window, title, notice);
        return;
    }
    // When a fallback sheet is offered, the notice becomes a Yes/No question and No stops here.
    if (choice.offersFallback && !m_context.prompts.askYesNo(m_context.window, title, notice))
        return;
    const QString file = QString::fromStdString(utf8FromPath(choice.file));
    // A false result from the opener means the desktop found nothing to open the file, which is
    // reported with its full path.
    if (!m_context.opener(QUrl::fromLocalFile(file)))
        m_context.prompts.warn(
            m_context.window, title,
            QStringLiteral("No program on this computer opens %1. Install a PDF viewer, then "
                           "try again.")
                .arg(file));
}

} // namespace riveruz
