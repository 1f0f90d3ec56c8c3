/*
 * Implements the prompt interface with Qt's static message boxes and file dialogs. Each call is
 * modal on the given parent and returns the user's answer at once. The methods keep no state, so
 * one instance can serve every form, in any order.
 */
#include "gui/editor/UserPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace riveruz {

bool QtUserPrompts::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    // Any answer other than Yes counts as No, which is also the preselected button.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

UserPrompts::SaveChoice QtUserPrompts::askSaveChanges(QWidget* parent, const QString& title,
                                                      const QString& text)
{
    // Save is the default button, so pressing Enter saves.
    const auto answer = QMessageBox::question(
        parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return SaveChoice::Save;
    if (answer == QMessageBox::Discard)
        return SaveChoice::Discard;
    // Cancel, and any other result such as closing the box, ends here, so an unexpected answer
    // never discards the changes.
    return SaveChoice::Cancel;
}

void QtUserPrompts::inform(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void QtUserPrompts::warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

QString QtUserPrompts::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString QtUserPrompts::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

} // namespace riveruz
