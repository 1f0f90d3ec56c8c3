/*
 * Wires the editor session to the main window's controls and to every secondary window. The
 * constructor fills missing services with Qt defaults and builds the UI. It then creates the other
 * forms once (createForms, which ends in createSendController and then createSignsForm), followed
 * by the file commands, panel, list and previews. Menus and buttons are connected only after all
 * of these exist, because the connections use their pointers. On the first show, FormShow places
 * the window, prepares the program, fills the start lists and applies the language. refreshWindow
 * recomputes enabled states and both lists from the program and m_progress after opening, saving,
 * period and language changes.
 */
#include "gui/Ttpform.h"

#include "core/device/Brightness.h"
#include "core/editor/EditorStart.h"
#include "core/editor/SendCommand.h"
#include "core/editor/SessionSettings.h"
#include "core/editor/TextItemRendering.h"
#include "core/settings/ProgramFolder.h"
#include "gui/FormShells.h"
#include "gui/device/LevelGlyphs.h"
#include "gui/device/SendController.h"
#include "gui/device/Tbrightform.h"
#include "gui/device/TfrmNewBright.h"
#include "gui/device/Tsetform.h"
#include "gui/device/TsignsForm.h"
#include "gui/device/TtimeForm.h"
#include "gui/editor/ProgramFileCommands.h"
#include "gui/editor/ProgramListView.h"
#include "gui/editor/PropertyPanel.h"
#include "gui/editor/TFDTsel.h"
#include "gui/editor/TfiletypeForm.h"
#include "gui/editor/TnameForm.h"
#include "gui/editor/UserPrompts.h"
#include "gui/help/FaqOpener.h"
#include "gui/help/THELP.h"
#include "gui/help/Tquorbit.h"
#include "gui/help/Tscre.h"
#include "gui/language/LanguageController.h"
#include "gui/language/TlanguageForm.h"
#include "gui/language/TsknForm.h"
#include "gui/link/Tformerror.h"
#include "gui/preview/PreviewPlayback.h"
#include "gui/preview/PreviewWiring.h"
#include "gui/preview/SignViewPlayback.h"
#include "platform/QtPictureIo.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtTextRasterizer.h"
#include "platform/TransferRunner.h"
#include "ui_Ttpform.h"

#include <QCloseEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QToolButton>

namespace riveruz {

namespace {
// Passed to BitmapSeltct, this index leaves all four level buttons unmarked.
constexpr int kNoLevelMarked = 4;

// Only null or empty services are replaced, so a caller may pass some of them and keep its own.
MainWindowServices withDefaults(MainWindowServices s)
{
    if (!s.prompts)
        s.prompts = std::make_shared<QtUserPrompts>();
    if (!s.rasterizer)
        s.rasterizer = std::make_shared<QtTextRasterizer>();
    if (!s.pictures)
        s.pictures = std::make_shared<QtPictureIo>();
    if (!s.openDocument)
        s.openDocument = desktopDocumentOpener();
    return s;
}

// Only the WindowText colour changes: black for an active title, gray otherwise.
void setTitleColour(QWidget* title, bool black)
{
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, black ? QColor(Qt::black) : QColor(Qt::gray));
    title->setPalette(p);
}

// The one local program file of a drop, if that is what was dropped.
QString droppedProgramFile(const QMimeData* mime)
{
    // A drop of several files, or of something other than URLs, is refused as a whole.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1)
        return {};
    const QUrl url = mime->urls().front();
    const QString path = url.toLocalFile();
    // The empty string means "not a program drop" to both drag handlers.
    return url.isLocalFile() && isProgramFileName(path.toStdString()) ? path : QString();
}

} // namespace

// Members are initialised in declaration order, so m_services already holds the defaulted picture
// service when m_chooser dereferences it.
Ttpform::Ttpform(EditorSession& session, MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::Ttpform>()), m_session(session),
      m_services(withDefaults(std::move(services))),
      m_settings(session.programFolder / settingkeys::kFileName), m_editor(session.program),
      m_chooser(session.programFolder, *m_services.pictures),
      m_document(session.program, session.programFolder)
{
    m_ui->setupUi(this);
    // Fixed size (scaled by Qt on high-DPI screens), system menu and minimise box only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Locks the window to the size the .ui gave it after setupUi.
    setFixedSize(size());
    m_runner = new TransferRunner(this);
    m_languages = new LanguageController(
        {*this, m_session.messages, m_settings, *m_services.prompts, m_session.programFolder},
        this);
    // Must run before attach, because it creates m_status. It needs m_runner and m_languages,
    // which already exist.
    createForms();
    m_status->attach(*m_runner);
    m_files = std::make_unique<ProgramFileCommands>(ProgramFileCommands::Context{
        m_document, m_settings, *m_services.rasterizer, *m_services.pictures, *m_services.prompts,
        m_session.messages, m_session.programFolder, this});
    m_panel = new PropertyPanel(*m_ui,
                                {m_session, m_editor, *m_services.rasterizer, *m_services.pictures,
                                 *m_services.prompts, this},
                                this);
    m_list = new ProgramListView(m_ui->listview2, m_editor, this);
    // When no clip folder is given, the folder is derived from the program folder.
    m_preview = attachPreview(*m_ui, m_editor,
                              m_services.videoDir.empty() ? videoDirFor(m_session.programFolder)
                                                          : m_services.videoDir,
                              this);
    m_signView = attachSignView(*m_ui, m_editor, m_session, *m_panel, *m_services.pictures, this);
    connectMenus();
    connectCommands();
    m_panel->showStartPage();
    // -1 selects no line in the list.
    refreshWindow(-1);
}

Ttpform::~Ttpform()
{
    // Stops any transfer and waits for it before the window's children are destroyed.
    m_runner->cancel();
    m_runner->wait();
}

// Start-up step 2: every other window, once, in the classic design's order.
void Ttpform::createForms()
{
    // Records each form's objectName in creation order for formNames(). It returns the form so
    // that creation and assignment fit on one line.
    const auto keep = [this](QDialog* form) {
        m_formNames << form->objectName();
        return form;
    };
    m_about = keep(new Tquorbit(m_services.openDocument, this));
    // Kept separately because keep returns QDialog*, while m_status must stay a Tformerror*; the
    // same goes for m_filetype and m_fdtsel.
    m_status = new Tformerror(m_session.messages, this);
    keep(m_status);
    // The hardware setup uses m_runner and m_status, so it must come after both.
    auto* setform = new Tsetform({m_session, m_settings, *m_services.prompts, *m_runner, *m_status,
                                  m_services.knownTargets, m_services.discoverPort},
                                 this);
    m_setform = keep(setform);
    auto* nameForm = new TnameForm(m_settings, m_chooser, *m_services.prompts, this);
    m_nameForm = keep(nameForm);
    connect(nameForm, &TnameForm::namesChanged, this, &Ttpform::animationNamesChanged);
    m_timeForm = keep(new TtimeForm(m_session, m_settings, *m_services.prompts, this));
    m_filetype =
        new TfiletypeForm(m_chooser, m_editor, *m_services.prompts, m_session.programFolder, this);
    keep(m_filetype);
    m_sknForm = keep(new TsknForm(m_settings, this));
    keep(new Ttextscr(this));
    auto* brightform = new Tbrightform(m_settings, *m_services.prompts, this);
    m_brightform = keep(brightform);
    m_languageForm = keep(new TlanguageForm(*m_languages, this));
    keep(new TForm1(this));
    const ProgramFolder own = ProgramFolder::at(m_session.programFolder);
    // The page view is created before THELP, which takes a reference to it, but it is kept after
    // THELP so the help form comes first in formNames.
    auto* pageView = new Tscre(this);
    m_help = keep(new THELP(
        {m_settings, m_services.helpPagesDir.empty() ? own.helpPagesDir() : m_services.helpPagesDir,
         *pageView},
        this));
    keep(pageView);
    // The FAQ opener is not a form, so it is not kept in m_formNames.
    m_faq = new FaqOpener({m_settings, m_services.faqDir.empty() ? own.faqDir() : m_services.faqDir,
                           *m_services.prompts, m_session.messages, m_services.openDocument, this},
                          this);
    m_fdtsel = new TFDTsel(m_editor, *m_services.prompts, this);
    keep(m_fdtsel);
    connect(m_fdtsel, &TFDTsel::periodSet, this, &Ttpform::refreshWindow);
    // Takes the brightness form created above, so it must follow it.
    m_frmNewBright = keep(new TfrmNewBright(m_session, m_settings, *brightform, this));
    // The send controller takes m_frmNewBright and m_timeForm, so it comes last.
    createSendController();
}

// The commands that reach the sign: Send, SET TIME and the brightness and working-hours
// menu entries, disabled together while a transfer runs or one of those dialogs is open.
void Ttpform::createSendController()
{
    m_send = new SendController({m_session, m_settings, *m_services.prompts, *m_runner, *m_status,
                                 *m_frmNewBright, *m_timeForm, m_services.knownTargets,
                                 m_services.discoverPort,
                                 [this] {
                                     // The save hook reports success; only then are the lists
                                     // redrawn, keeping the selected line.
                                     if (m_files->save())
                                         refreshWindow(m_list->selectedLine());
                                 },
                                 this},
                                this);
    // Enables or disables every sign command together whenever the controller's permission
    // changes.
    connect(m_send, &SendController::signCommandsAllowedChanged, this,
            &Ttpform::setSignCommandsEnabled);
    createSignsForm();
}

// The known signs: from the Outils menu, from the hardware setup beside its sign selector and
// from a send that found no sign.
void Ttpform::createSignsForm()
{
    auto* signs = new TsignsForm(m_settings, *m_services.prompts, this);
    // The cast is valid because m_setform was assigned a Tsetform in createForms.
    auto* setform = static_cast<Tsetform*>(m_setform);
    auto* entry = new QAction(tr("Signs..."), this);
    entry->setObjectName("SignsMenu");
    m_ui->Outils->insertAction(m_ui->ReglerHeure1, entry);
    connect(entry, &QAction::triggered, signs, &QWidget::show);
    connect(setform, &Tsetform::signsRequested, signs, &QWidget::show);
    connect(m_send, &SendController::signsRequested, signs, &QWidget::show);
    // After the signs dialog is accepted, the hardware setup re-runs its FormShow, but only when
    // it is open.
    connect(signs, &QDialog::accepted, setform, [setform] {
        if (setform->isVisible())
            setform->FormShow();
    });
    connect(setform, &Tsetform::hardwareChanged, this, &Ttpform::hardwareChanged);
}

// The sign's geometry changed: every text item is redrawn for it and the window shows the
// current item again.
void Ttpform::hardwareChanged()
{
    RePainImage(m_session.program, m_session.hardware.geometry(), *m_services.rasterizer,
                *m_services.pictures);
    // With no committed item there is nothing to show again.
    if (m_session.program.committedCount() > 0)
        showLineAfterCommand();
    m_signView->refresh();
}

void Ttpform::connectMenus()
{
    Ui::Ttpform& ui = *m_ui;
    const auto shows = [this](QAction* action, QDialog* form) {
        connect(action, &QAction::triggered, form, &QWidget::show);
    };
    // Brightness and hours go through the send controller so that they share its enabling rules.
    connect(ui.BrightMenu, &QAction::triggered, m_send, &SendController::BrightMenuClick);
    connect(ui.HourMenu, &QAction::triggered, m_send, &SendController::HourMenuClick);
    shows(ui.ReglerHeure1, m_setform);
    shows(ui.QUORBIT1, m_about);
    shows(ui.QUORBIT12, m_about);
    shows(ui.Language1, m_languageForm);
    shows(ui.Set1, m_nameForm);
    shows(ui.Apparence1, m_sknForm);
    shows(ui.N5, m_help);
    connect(ui.Times, &QAction::triggered, this, &Ttpform::TimesClick);
    connect(ui.TimeMenu, &QAction::triggered, this, &Ttpform::TimeMenuClick);
    // TimeMenu and N2 both lead to the same clock send.
    connect(ui.N2, &QAction::triggered, this, &Ttpform::TimeMenuClick);
    connect(ui.Open1, &QAction::triggered, this, &Ttpform::Open1Click);
    connect(ui.Save1, &QAction::triggered, this, [this] {
        if (m_files->save())
            refreshWindow(m_list->selectedLine());
    });
    // Closing goes through closeEvent, so unsaved changes can still cancel it.
    connect(ui.N9, &QAction::triggered, this, &QWidget::close);
    connect(ui.Cancle1, &QAction::triggered, this, &Ttpform::Cancle1Click);
    // The context menu opens only over a chosen line (selectedLine() >= 0).
    connect(ui.listview2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_list->selectedLine() >= 0)
            m_ui->TimeBetwween->popup(m_ui->listview2->viewport()->mapToGlobal(at));
    });
}

void Ttpform::connectCommands()
{
    Ui::Ttpform& ui = *m_ui;
    connect(ui.btn11, &QPushButton::clicked, this, &Ttpform::btn11Click);
    connect(ui.btn12, &QPushButton::clicked, this, &Ttpform::Open1Click);
    connect(ui.btn13, &QPushButton::clicked, m_help, &QWidget::show);
    connect(ui.btn14, &QPushButton::clicked, m_faq, &FaqOpener::btn14Click);
    connect(ui.btn1, &QPushButton::clicked, this, &Ttpform::btn1Click);
    // Button i gets type number i + 2: btn4, at i = 2, calls typeButtonClick(4). btn1 has its own
    // handler.
    const std::array<QPushButton*, 5> typeButtons{ui.btn2, ui.btn3, ui.btn4, ui.btn5, ui.btn6};
    for (std::size_t i = 0; i < typeButtons.size(); ++i)
        connect(typeButtons[i], &QPushButton::clicked, this,
                [this, i] { typeButtonClick(static_cast<int>(i) + 2); });
    connect(m_panel, &PropertyPanel::animationChosen, this, &Ttpform::lst1Click);
    connect(m_filetype, &TfiletypeForm::itemCreated, this, &Ttpform::itemCreated);
    connect(ui.OK, &QPushButton::clicked, this, &Ttpform::OKClick);
    connect(m_list, &ProgramListView::lineChosen, this, &Ttpform::listview2Click);
    connect(ui.Button3, &QToolButton::clicked, this, &Ttpform::Button3Click);
    connect(ui.BitBtn1, &QToolButton::clicked, this, [this] { moveClick(-1); });
    connect(ui.BitBtn2, &QToolButton::clicked, this, [this] { moveClick(+1); });
    connect(ui.BitBtn3, &QToolButton::clicked, this, &Ttpform::BitBtn3Click);
    connect(ui.button6, &QPushButton::clicked, this, &Ttpform::Button6Click);
    // No type chooser opens once the program holds kMaxItems items.
    connect(ui.button2, &QPushButton::clicked, this, [this] {
        if (m_session.program.count != kMaxItems)
            m_filetype->showChooser();
    });
    connect(ui.button5, &QPushButton::clicked, m_brightform, &QWidget::show);
}

void Ttpform::showEvent(QShowEvent* event)
{
    // m_shown makes FormShow run on the first show only, not each time the window is shown again.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

// Start-up steps 3 to 5, when the window is first shown.
void Ttpform::FormShow()
{
    // Centres the window in the usable area of its screen, if it has one.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    prepareProgramAtStart(m_session.program);
    // Without a program folder there is nowhere to write the placeholder. A write failure only
    // warns and start-up goes on.
    if (!m_session.programFolder.empty()) {
        const std::string problem =
            writePlaceholderBitmap(m_session.programFolder / "1.bmp", *m_services.pictures);
        if (!problem.empty())
            m_services.prompts->warn(this,
                                     QString::fromStdString(m_session.messages.text("SystemMSG")),
                                     QString::fromStdString(problem));
    }
    const EditorStartLists lists = readEditorStartLists(m_settings);
    m_chooser.setAnimationNames(lists.chooserAnimations);
    m_filetype->refreshLists();
    m_panel->setEffectNames(lists.entryEffects);
    // No level is marked until a program is opened; programOpened then marks the stored level.
    BitmapSeltct(kNoLevelMarked);
    // The language goes on last, over the lists just filled.
    connect(m_languages, &LanguageController::languageApplied, this,
            [this] { refreshWindow(m_list->selectedLine()); });
    // The connection above is made first, so applying the start language also refreshes the window
    // with the selected line.
    m_languages->applyAtStart(QLocale().name());
}

void Ttpform::setSignCommandsEnabled(bool enabled)
{
    // These five actions and button6 match the set that SendController enables and disables as
    // one.
    for (QAction* a :
         {m_ui->TimeMenu, m_ui->N2, m_ui->BrightMenu, m_ui->HourMenu, m_ui->ReglerHeure1})
        a->setEnabled(enabled);
    m_ui->button6->setEnabled(enabled);
}

void Ttpform::TimeMenuClick()
{
    // The pending kind must be Clock before the shared send runs, or the controller would send
    // whatever kind was pending.
    m_session.pendingSendKind = SendKind::Clock;
    Button6Click();
}

void Ttpform::Button6Click()
{
    m_send->Button6Click();
}

bool Ttpform::openProgramFile(const QString& path)
{
    // On a failed open nothing in the window changes.
    if (!m_files->openPath(path))
        return false;
    programOpened();
    return true;
}

void Ttpform::Open1Click()
{
    if (m_files->open())
        programOpened();
}

// After a program is loaded: both lists, the level marks, the type buttons; nothing pending.
void Ttpform::programOpened()
{
    // Marks the program as started with levels shown, which windowControls uses for the enabled
    // states.
    m_progress.started = true;
    m_progress.levelsShown = true;
    // The panel shows no item until a line is chosen.
    m_shownLine = -1;
    refreshWindow(-1);
    m_panel->showStartPage();
    // The level marked is the one stored in the settings, mapped to a button index.
    BitmapSeltct(brightnessLevelIndex(storedBrightness(m_settings)));
}

void Ttpform::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when the user cancels.
    if (m_files->mayDiscardChanges())
        event->accept();
    else
        event->ignore();
}

void Ttpform::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a drag of a single local program file is offered a drop.
    if (!droppedProgramFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Ttpform::dropEvent(QDropEvent* event)
{
    const QString path = droppedProgramFile(event->mimeData());
    if (path.isEmpty())
        return;
    // The drop is accepted even if the user then keeps the current program.
    event->acceptProposedAction();
    if (m_files->mayDiscardChanges())
        openProgramFile(path);
}

// The window's enabled states and both lists, from the program.
void Ttpform::refreshWindow(int line)
{
    Ui::Ttpform& ui = *m_ui;
    // All enabled states come from one windowControls computation, so the buttons and titles stay
    // consistent.
    const WindowControls c = windowControls(m_session.program, m_progress);
    // c.typeButtons[0..5] map to btn1..btn6 in order.
    const std::array<QPushButton*, 6> types{ui.btn1, ui.btn2, ui.btn3, ui.btn4, ui.btn5, ui.btn6};
    for (std::size_t i = 0; i < types.size(); ++i)
        types[i]->setEnabled(c.typeButtons[i]);
    ui.OK->setEnabled(c.ok);
    ui.Area_C->setEnabled(c.programArea);
    ui.lbl4->setEnabled(c.productLabel);
    setTitleColour(ui.pnl13, c.typeTitleBlack);
    setTitleColour(ui.pnl12, c.listTitleBlack);
    for (QToolButton* b : {ui.btn7, ui.btn8, ui.btn9, ui.btn10})
        b->setEnabled(c.levelButtons);
    m_list->refresh(line);
    ui.lbl2->setText(QString::fromStdString(itemCountText(m_session.program)));
    const std::filesystem::path file = m_document.file();
    // A program with no file yet shows the "NewProgram" text instead of a name.
    ui.lbl6->setText(file.empty() ? QString::fromStdString(m_session.messages.text("NewProgram"))
                                  : QString::fromStdString(file.filename().string()));
}

// Marks the current brightness level on the level buttons of pnl2; none for 4.
void Ttpform::BitmapSeltct(int index)
{
    // Any index other than 0 to 3 is expected to leave every button unmarked, as kNoLevelMarked
    // does.
    markLevelButtons({m_ui->btn7, m_ui->btn8, m_ui->btn9, m_ui->btn10}, index);
}

} // namespace riveruz
