// Opening and saving programs from the main window: the file dialogs start in the
// program folder's Data and show "*.db"; the work is ProgramDocument's (core).
//
// Sound behaviour where the classic design loses data or reports nothing:
// - Cancelling either dialog changes nothing (no settings key is written).
// - A file that cannot be read leaves the program as it was, and a message box says why.
// - Before the program is replaced (open, drop) or the window closes, unsaved changes are
//   offered for saving: Save / Discard / Cancel.
#pragma once

#include <QString>
#include <filesystem>

class QWidget;

namespace riveruz {

class MessageTexts;
class PictureIo;
class ProgramDocument;
class Settings;
class TextRasterizer;
class UserPrompts;

class ProgramFileCommands
{
public:
    struct Context
    {
        ProgramDocument& document;
        const Settings& settings;
        TextRasterizer& rasterizer;
        PictureIo& pictures;
        UserPrompts& prompts;
        const MessageTexts& messages;
        std::filesystem::path programFolder;
        QWidget* window;
    };
    explicit ProgramFileCommands(Context context) : m_ctx(std::move(context)) {}

    // Asks for a program file and opens it. False when nothing was opened.
    bool open();
    // Opens the file (command line, drop, the open dialog). False, with a message box, when
    // it cannot be read.
    bool openPath(const QString& path);
    // Asks for a file name and saves. False when cancelled or when saving failed (told).
    bool save();
    // True when the program may be replaced or closed: nothing unsaved, or the user saved
    // or discarded it.
    bool mayDiscardChanges();

private:
    QString title() const;
    QString startFolder() const;

    Context m_ctx;
};

} // namespace riveruz
