/*
 * Builds placeholder dialogs that carry a designer object name and caption, a one-line notice and
 * a Close button. The macro below expands each subclass constructor into a call to ShellForm with
 * that class's fixed name and caption. These constructors are defined here, with a macro of the
 * same name as the header's class-declaring one.
 */
#include "gui/FormShells.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace riveruz {

ShellForm::ShellForm(const char* formName, const char* caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("This window is not available in this version yet."), this);
    label->setObjectName("lblShell");
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName("btnShellClose");
    buttons->button(QDialogButtonBox::Close)->setToolTip(tr("Close this window"));
    // The Close button belongs to the reject role, so it closes the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Unlike the header's macro of the same name, this one defines only the constructor; it is
// #undef'd right after use.
#define RIVERUZ_SHELL_FORM(Class, name, caption)                                                   \
    Class::Class(QWidget* parent) : ShellForm(name, caption, parent) {}

RIVERUZ_SHELL_FORM(Ttextscr, "textscr", "Supertexte")
RIVERUZ_SHELL_FORM(TForm1, "Form1", "Port")

#undef RIVERUZ_SHELL_FORM

} // namespace riveruz
