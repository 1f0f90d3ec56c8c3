// The questions-and-answers button (btn14 of the main window): opens the sheet of the stored
// language with the desktop's PDF viewer. When the language has no sheet it says so, and
// offers the English one when that is there; when nothing can open the file it says so too.
#pragma once

#include "gui/help/DocumentOpener.h"

#include <QObject>
#include <filesystem>

class QWidget;

namespace riveruz {

class MessageTexts;
class Settings;
class UserPrompts;

class FaqOpener : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        const Settings& settings;
        std::filesystem::path faqDir; // the folder FAQ
        UserPrompts& prompts;
        const MessageTexts& messages; // the title of the questions
        DocumentOpener opener;
        QWidget* window; // parent of the questions
    };
    FaqOpener(Context context, QObject* parent);

    void btn14Click();

private:
    Context m_context;
};

} // namespace riveruz
