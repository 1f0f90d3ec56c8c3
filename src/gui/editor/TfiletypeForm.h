// The item type chooser, form filetypeForm: the one place new program items are
// made. The main window's type buttons use it without showing it (createItem); the hidden
// button button2 shows it as a dialog with the same choice.
//
// Controls (TfiletypeForm.ui): ComboBox1 type list (label lblType, a name of ours),
// ComboBox2 animation list with Label2, Edit1 bitmap name with Label3, Edit2 chosen path with
// Label4, Button2 "Open", ComboBox3 the bitmaps of the folder Pic, Button1 "OK". The classic
// design's OpenDialog1 ("*.txt") and OpenDialog2 ("*.bmp") are the open-file questions of
// UserPrompts with those filters. Which controls show for a type is chooserControls() of the core.
#pragma once

#include "core/editor/ItemTypeChooser.h"

#include <QDialog>
#include <filesystem>
#include <memory>

namespace Ui {
class TfiletypeForm;
}

namespace riveruz {

class UserPrompts;

class TfiletypeForm : public QDialog
{
    Q_OBJECT
public:
    TfiletypeForm(ItemTypeChooser& chooser, ProgramEditor& editor, UserPrompts& prompts,
                  std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~TfiletypeForm() override;

    // The invisible path: makes the item; itemCreated reports it. A file problem is told to
    // the user; a full program makes nothing, silently.
    CreateResult createItem(const ChooserRequest& request);
    // Shows the dialog at type index 0 (the classic design's Show).
    void showChooser();
    // The type and animation lists, after the chooser's entries changed.
    void refreshLists();

Q_SIGNALS:
    void itemCreated(int index);

private:
    void ComboBox1Change();
    void ComboBox2Change();
    void Button2Click();
    void Button1Click();
    void showControls();

    std::unique_ptr<Ui::TfiletypeForm> m_ui;
    ItemTypeChooser& m_chooser;
    ProgramEditor& m_editor;
    UserPrompts& m_prompts;
    std::filesystem::path m_folder;
    bool m_animationChosen = false;
};

} // namespace riveruz
