// The questions, messages and file dialogs the editor shows, behind one small interface, so
// that tests answer them and the forms never open a modal box they cannot close.
//
// Questions follow the classic design's convention: Yes and No, No preselected, a question icon,
// the title given by the caller (the SystemMSG text).
#pragma once

#include <QString>

class QWidget;

namespace riveruz {

class UserPrompts
{
public:
    enum class SaveChoice
    {
        Save,
        Discard,
        Cancel
    };

    virtual ~UserPrompts() = default;
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // Save / Discard / Cancel, Save preselected.
    virtual SaveChoice askSaveChanges(QWidget* parent, const QString& title,
                                      const QString& text) = 0;
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // Each returns the chosen path, or an empty string when the dialog was cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
};

// Qt's message boxes and file dialogs.
class QtUserPrompts : public UserPrompts
{
public:
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice askSaveChanges(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
};

} // namespace riveruz
