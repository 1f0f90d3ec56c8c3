// The Qt side of a form's texts (core/i18n/FormTexts.h): reads them from the form's widgets
// and writes them back, addressing each control by its objectName.
//
// A control is every named widget, menu and action of the form, in the order the form created
// them, without the widgets of other windows (dialogs it owns, message boxes). Its kind comes
// from its class: QLabel label, QPushButton push button, QToolButton tool button, QCheckBox,
// QRadioButton, QGroupBox, QMenu and QAction menu entries, QListWidget and QComboBox lists.
// A group box whose radio buttons are named after it (rg1 with rg1_0 and rg1_1) is a radio
// group: its buttons are its items. Any other named widget with a tooltip has a hint.
// A widget whose dynamic property "translated" is false holds data, not texts (the program
// list, the sign list, a file name): no language touches it.
#pragma once

#include "core/i18n/FormTexts.h"

class QWidget;

namespace riveruz {

FormTexts readFormTexts(QWidget& form);
// Sets every text of `texts` on the control of that name; texts without a control, and
// list entries beyond the list's length, are ignored.
void writeFormTexts(QWidget& form, const FormTexts& texts);

} // namespace riveruz
