// The texts of one form as a language file sees them: the form's caption and, for each named
// control, its caption, its hint and the entries of its list, each under its key
// ("form.control.Caption", "form.control.Hint", "form.control.Items.3", "form.Caption").
//
// The kind of a control decides which of its texts a language file reaches:
//   label, check box, radio button, group box, menu entry: Caption (and Hint when it has one)
//   push button:                                            Caption, then Hint
//   tool button:                                            hint (key "hint", lower case)
//   list box, combo box, radio group:                       Items.0 .. Items.n-1, then
//                                                           Caption (a radio group's title)
//   any other control with a hint:                          Hint
// Key names match without regard to case, so "Hint" and "hint" reach the same text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace riveruz {

enum class ControlKind
{
    Label,
    PushButton,
    ToolButton,
    CheckBox,
    RadioButton,
    GroupBox,
    MenuEntry,
    ItemList,
    HintOnly
};

struct ControlTexts
{
    std::string name;
    ControlKind kind = ControlKind::HintOnly;
    std::optional<std::string> caption; // none: the control has no caption a language sets
    std::optional<std::string> hint;    // none: no hint a language sets
    std::vector<std::string> items;
};

struct FormTexts
{
    std::string formName;
    std::optional<std::string> caption;
    std::vector<ControlTexts> controls;
};

struct TranslationEntry
{
    std::string key;
    std::string text;
    bool operator==(const TranslationEntry&) const = default;
};

// Calls visit(key, text) for every text of the form, in the order a language is applied:
// the form's caption, then each control in its order.
void forEachText(FormTexts& form,
                 const std::function<void(const std::string&, std::string&)>& visit);
void forEachText(const FormTexts& form,
                 const std::function<void(const std::string&, const std::string&)>& visit);

// Every key of the form with its text, in order: what the translation template holds.
std::vector<TranslationEntry> translationEntries(const FormTexts& form);

// The text a language supplies for a key, if any.
using TranslationLookup = std::function<std::optional<std::string>(const std::string& key)>;

// The form with every text the lookup supplies replaced; the others as given.
FormTexts translated(FormTexts form, const TranslationLookup& lookup);

} // namespace riveruz
