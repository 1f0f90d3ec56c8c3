// The windows not built yet, as empty named shells: each exists once from start-up, under
// its designer name (class T + form name, objectName = form name), so that menus and
// language files reach it. Each shell is replaced by the real form when it is built:
//   Ttextscr (text bitmap viewer, never shown), TForm1 (port discovery, never shown).
// A shell shows its caption, one line saying the window is not available yet (objectName
// lblShell) and a Close button (objectName btnShellClose).
#pragma once

#include <QDialog>

namespace riveruz {

class ShellForm : public QDialog
{
    Q_OBJECT
protected:
    ShellForm(const char* formName, const char* caption, QWidget* parent);
};

#define RIVERUZ_SHELL_FORM(Class)                                                                  \
    class Class : public ShellForm                                                                 \
    {                                                                                              \
    public:                                                                                        \
        explicit Class(QWidget* parent);                                                           \
    };

RIVERUZ_SHELL_FORM(Ttextscr)
RIVERUZ_SHELL_FORM(TForm1)

#undef RIVERUZ_SHELL_FORM

} // namespace riveruz
