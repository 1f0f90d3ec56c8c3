/*
 * Edits the names of the named animations in the fields Edit1, Edit2 and onward. Each time the
 * dialog is shown, the fields are filled from the settings; OK collects them in field order and
 * hands them to confirmAnimationNames with the settings and the chooser. namesChanged is emitted
 * only when that call succeeds, and a failure keeps the dialog open with a warning naming the
 * settings file.
 */
#include "gui/editor/TnameForm.h"

#include "core/base/Utf8Path.h"
#include "core/editor/AnimationNames.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsKeys.h"
#include "gui/editor/UserPrompts.h"
#include "ui_TnameForm.h"

#include <QLineEdit>

namespace riveruz {

TnameForm::TnameForm(const Settings& settings, ItemTypeChooser& chooser, UserPrompts& prompts,
                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TnameForm>()), m_settings(settings),
      m_chooser(chooser), m_prompts(prompts)
{
    m_ui->setupUi(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TnameForm::Button1Click);
    connect(m_ui->button2, &QPushButton::clicked, this, &QDialog::reject);
}

TnameForm::~TnameForm() = default;

QLineEdit* TnameForm::field(int number) const
{
    // Fields are found by object name, so number 3 gives Edit3; a number with no such field gives
    // nullptr.
    return findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}

void TnameForm::showEvent(QShowEvent* event)
{
    const std::vector<std::string> names = animationNameFields(m_settings);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A name from the settings with no matching field is skipped.
        if (QLineEdit* f = field(static_cast<int>(i) + 1)) {
            f->setText(QString::fromStdString(names[i]));
            f->setCursorPosition(0);
        }
    }
    QDialog::showEvent(event);
}

void TnameForm::Button1Click()
{
    std::vector<std::string> names;
    // Fields are read from Edit1 up to kNamedAnimations, the same order showEvent fills them.
    for (int i = 1; i <= settingkeys::kNamedAnimations; ++i)
        names.push_back(field(i)->text().toStdString());
    if (!confirmAnimationNames(m_settings, m_chooser, std::move(names))) {
        // What was typed stays in the fields, so the user can try again.
        m_prompts.warn(this, windowTitle(),
                       tr("The animation names could not be saved: the settings file %1 is "
                          "read-only or cannot be written.")
                           .arg(QString::fromStdString(utf8FromPath(m_settings.file()))));
        return;
    }
    // namesChanged is emitted before accept(), while the dialog is still open.
    Q_EMIT namesChanged();
    accept();
}

} // namespace riveruz
