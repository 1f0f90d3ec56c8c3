/*
 * Runs the item type chooser dialog over ItemTypeChooser: the lists are filled from the chooser,
 * every combo or button change recomputes which controls show and are enabled through
 * chooserControls(), and OK builds a ChooserRequest from the type index, animation index and
 * chosen path. createItem() is where items are made, used both by OK and directly by callers that
 * never show the dialog. It emits itemCreated on success and warns on a failure that carries an
 * error text.
 */
#include "gui/editor/TfiletypeForm.h"

#include "core/editor/ChooserDialogRules.h"
#include "gui/editor/KeyFilters.h"
#include "gui/editor/UserPrompts.h"
#include "ui_TfiletypeForm.h"

namespace riveruz {
namespace {

QString fromPath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

} // namespace

TfiletypeForm::TfiletypeForm(ItemTypeChooser& chooser, ProgramEditor& editor, UserPrompts& prompts,
                             std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfiletypeForm>()), m_chooser(chooser),
      m_editor(editor), m_prompts(prompts), m_folder(std::move(programFolder))
{
    m_ui->setupUi(this);
    for (QWidget* combo : {m_ui->ComboBox1, m_ui->ComboBox2, m_ui->ComboBox3})
        ignoreTypedKeys(combo);
    connect(m_ui->ComboBox1, &QComboBox::activated, this, &TfiletypeForm::ComboBox1Change);
    connect(m_ui->ComboBox2, &QComboBox::activated, this, &TfiletypeForm::ComboBox2Change);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TfiletypeForm::Button2Click);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TfiletypeForm::Button1Click);
    refreshLists();
}

TfiletypeForm::~TfiletypeForm() = default;

void TfiletypeForm::refreshLists()
{
    m_ui->ComboBox1->clear();
    // The rows of ComboBox1 follow the chooser's type indexes 0 to kTypeCount - 1, which is why
    // currentIndex() can be passed on as the type.
    for (int i = 0; i < chooser::kTypeCount; ++i)
        m_ui->ComboBox1->addItem(QString::fromStdString(m_chooser.typeEntry(i)));
    m_ui->ComboBox2->clear();
    for (const std::string& name : m_chooser.animationNames())
        m_ui->ComboBox2->addItem(QString::fromStdString(name));
    // No animation is preselected; -1 is sent as the animation index until one is picked.
    m_ui->ComboBox2->setCurrentIndex(-1);
}

CreateResult TfiletypeForm::createItem(const ChooserRequest& request)
{
    const CreateResult result = m_chooser.create(m_editor, request);
    if (result.status == CreateStatus::Created)
        Q_EMIT itemCreated(result.index);
    else if (!result.error.empty())
        m_prompts.warn(this, windowTitle(), QString::fromStdString(result.error));
    return result;
}

void TfiletypeForm::showChooser()
{
    refreshLists();
    // Opening starts at the Texte type with no animation and no path; Edit1 suggests "Texte."
    // followed by the program's count, for example Texte.4 when count is 4.
    m_ui->ComboBox1->setCurrentIndex(chooser::kTexte);
    m_ui->ComboBox2->setCurrentIndex(-1);
    m_animationChosen = false;
    m_ui->Edit1->setText("Texte." + QString::number(m_editor.program().count));
    m_ui->Edit2->clear();
    showControls();
    show();
}

void TfiletypeForm::ComboBox1Change()
{
    m_ui->ComboBox2->setCurrentIndex(-1);
    m_animationChosen = false;
    m_ui->Edit2->clear();
    // Only the Text2 type lists bitmaps: ComboBox3 is refilled from the picture folder each time
    // that type is chosen, and other types leave it as it was.
    if (m_ui->ComboBox1->currentIndex() == chooser::kText2) {
        m_ui->ComboBox3->clear();
        for (const std::string& name : folderBitmaps(pictureFolder(m_folder)))
            m_ui->ComboBox3->addItem(QString::fromStdString(name));
    }
    showControls();
}

void TfiletypeForm::ComboBox2Change()
{
    // activated carries the row the user picked, so this is true after any pick and false only
    // after a reset to -1.
    m_animationChosen = m_ui->ComboBox2->currentIndex() >= 0;
    showControls();
}

void TfiletypeForm::Button2Click()
{
    const int type = m_ui->ComboBox1->currentIndex();
    // The open button does nothing for types other than Texte, which opens a .txt file, and
    // Picture, which opens a .bmp file.
    if (type != chooser::kTexte && type != chooser::kPicture)
        return;
    const QString filter = type == chooser::kTexte ? "*.txt" : "*.bmp";
    const QString path = m_prompts.openFileName(this, windowTitle(), fromPath(m_folder), filter);
    // A cancelled file dialog gives an empty path and leaves Edit2 as it was.
    if (path.isEmpty())
        return;
    m_ui->Edit2->setText(path);
    showControls();
}

void TfiletypeForm::Button1Click()
{
    // The dialog closes before the item is made, so a warning from createItem appears with the
    // dialog already hidden.
    close();
    createItem({m_ui->ComboBox1->currentIndex(), m_ui->ComboBox2->currentIndex(),
                m_ui->Edit2->text().toStdString(), false});
}

void TfiletypeForm::showControls()
{
    const ChooserControls c = chooserControls(m_ui->ComboBox1->currentIndex(), m_animationChosen,
                                              !m_ui->Edit2->text().isEmpty());
    m_ui->Edit1->setVisible(c.fileName);
    m_ui->Label3->setVisible(c.fileName);
    m_ui->ComboBox2->setVisible(c.animationList);
    m_ui->Label2->setVisible(c.animationList);
    m_ui->ComboBox2->setEnabled(c.animationEnabled);
    m_ui->ComboBox3->setVisible(c.pictureList);
    m_ui->Button2->setVisible(c.openButton);
    m_ui->Edit2->setVisible(c.openButton);
    m_ui->Label4->setVisible(c.openButton);
    m_ui->Button2->setEnabled(c.openEnabled);
    m_ui->Button1->setEnabled(c.ok);
}

} // namespace riveruz
