// The main window, form tpform, drawn in Ttpform.ui: the three areas, the menus,
// the program list, the property panel and the commands. The slot table of the session's
// program is the one source of the items; listview2 (ProgramListView) and the panel
// (PropertyPanel) are views of it, and the hidden ListView1 of the classic design is the slot table
// itself (the committed items and the pending one).
//
// Names of ours for controls the classic design mentions without one (all in Ttpform.ui): the menus
// mnuLanguage ("Language"), mnuStyle ("Style"), mnuTool ("Tool"), mnuHelp ("Help"); the menu
// entries Apparence1, View1 and N5 ("Help"); pnlList and pnlListButtons around listview2 and
// its four buttons; button5 the hidden button of the brightness mode dialog. The information
// labels of Bringh: lbl7 a caption, lbl2 the number of items ("3 / 40"), lbl6 the file name.
// The level buttons btn7 .. btn10 sit in the hidden panel pnl2.
//
// Differences from the classic design, each on purpose: Open1 (Ctrl+O), Save1 (Ctrl+S) and Set1 are
// visible; closing with unsaved changes asks Save / Discard / Cancel; deleting with no line
// chosen keeps the pending item; after a delete or a move the panel shows the item now
// current (so it never edits an item it does not show).
#pragma once

#include "core/editor/EditorSession.h"
#include "core/editor/ItemTypeChooser.h"
#include "core/editor/ProgramDocument.h"
#include "core/editor/ProgramEditor.h"
#include "core/editor/WindowRules.h"
#include "core/model/TargetSign.h"
#include "core/settings/Settings.h"
#include "gui/help/DocumentOpener.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class Ttpform;
}

namespace riveruz {

class Tformerror;
class TfiletypeForm;
class TFDTsel;
class TransferRunner;
class UserPrompts;
class PropertyPanel;
class ProgramListView;
class ProgramFileCommands;
class TextRasterizer;
class PictureIo;
class PreviewPlayback;
class SignViewPlayback;
class SendController;
class LanguageController;
class FaqOpener;

// Where the main window gets what it needs from outside the session: the known signs and
// the port discovery (both read the settings file), the questions and file dialogs, and the
// text drawing and picture files. Missing services get the Qt ones.
struct MainWindowServices
{
    // The target signs; on failure an empty list and *error for the user.
    std::function<TargetList(std::string* error)> knownTargets;
    // Runs port discovery when the port is not set by hand; updates session.port.
    std::function<void()> discoverPort;
    std::shared_ptr<UserPrompts> prompts;
    std::shared_ptr<TextRasterizer> rasterizer;
    std::shared_ptr<PictureIo> pictures;
    // The guide's page folder (H) and the questions-and-answers folder (FAQ); empty: those
    // of the program folder.
    std::filesystem::path helpPagesDir;
    std::filesystem::path faqDir;
    // The preview's clips (video); empty: those of the program folder or of the installation.
    std::filesystem::path videoDir;
    // Opens the questions-and-answers sheet and web addresses; missing: the desktop's opener.
    DocumentOpener openDocument;
};

class Ttpform : public QMainWindow
{
    Q_OBJECT
public:
    Ttpform(EditorSession& session, MainWindowServices services, QWidget* parent = nullptr);
    ~Ttpform() override;

    Tformerror& statusWindow() { return *m_status; }
    LanguageController& languages() { return *m_languages; }
    TransferRunner& transfers() { return *m_runner; }

    // "SET TIME": sends the computer's clock to every known sign.
    void TimeMenuClick();
    // The send command for the pending send kind.
    void Button6Click();

    // Opens a program file given on the command line or dropped on the window; false, with
    // a message box, when it cannot be read.
    bool openProgramFile(const QString& path);
    // The forms created at start-up, by objectName, in creation order.
    QStringList formNames() const { return m_formNames; }
    bool isModified() const { return m_document.isModified(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createForms();
    void createSendController();
    void createSignsForm();
    void hardwareChanged();
    void connectMenus();
    void connectCommands();
    void FormShow();
    void setSignCommandsEnabled(bool enabled);

    void btn11Click();
    void btn1Click();
    void typeButtonClick(int number);
    void lst1Click(int row);
    void itemCreated(int index);
    void OKClick();
    void listview2Click(int line, bool again);
    void Button3Click();
    void moveClick(int step);
    void BitBtn3Click();
    void Open1Click();
    void Cancle1Click();
    void TimesClick();
    void animationNamesChanged();
    void programOpened();
    void showLineAfterCommand();
    void refreshWindow(int line);
    void BitmapSeltct(int index);

    std::unique_ptr<Ui::Ttpform> m_ui;
    EditorSession& m_session;
    MainWindowServices m_services;
    Settings m_settings;
    ProgramEditor m_editor;
    ItemTypeChooser m_chooser;
    ProgramDocument m_document;
    WindowProgress m_progress;
    std::unique_ptr<ProgramFileCommands> m_files;
    Tformerror* m_status = nullptr;
    TransferRunner* m_runner = nullptr;
    TfiletypeForm* m_filetype = nullptr;
    QDialog* m_about = nullptr;
    QDialog* m_setform = nullptr;
    QDialog* m_nameForm = nullptr;
    QDialog* m_timeForm = nullptr;
    QDialog* m_sknForm = nullptr;
    QDialog* m_brightform = nullptr;
    QDialog* m_languageForm = nullptr;
    QDialog* m_help = nullptr;
    TFDTsel* m_fdtsel = nullptr;
    QDialog* m_frmNewBright = nullptr;
    QStringList m_formNames;
    SendController* m_send = nullptr;
    LanguageController* m_languages = nullptr;
    FaqOpener* m_faq = nullptr;
    PropertyPanel* m_panel = nullptr;
    ProgramListView* m_list = nullptr;
    PreviewPlayback* m_preview = nullptr;
    SignViewPlayback* m_signView = nullptr;
    int m_shownLine = -1; // the line whose item the panel shows; -1 for none or the pending
    bool m_shown = false;
};

} // namespace riveruz
