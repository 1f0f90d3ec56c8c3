/*
 * Keeps, for each text key, a form's built-in text and what a language turned it into, so that
 * builtIn can undo one language before the next is applied. translatable drops captions and hints
 * that are marked as filled at run time, and marks any it first sees empty. builtIn then turns
 * each remaining text back into its built-in one while it still equals what the language left.
 * remember records these pairs after a language is applied. Entries are stored under ".Hint" keys,
 * so a tool button's ".hint" key is respelled before every lookup.
 */
#include "core/i18n/BuiltInTexts.h"

#include <vector>

namespace riveruz {
namespace {

// Hints are remembered under one spelling: a tool button's key ends in ".hint".
std::string hintKeyOf(std::string key)
{
    // Changes the 'h' at size-4 to 'H', so "main.tbOpen.hint" becomes "main.tbOpen.Hint", the
    // spelling dropRuntime uses for every control. Captions, items and keys of five characters or
    // fewer come back unchanged.
    if (key.size() > 5 && key.compare(key.size() - 5, 5, ".hint") == 0)
        key[key.size() - 4] = 'H';
    return key;
}

} // namespace

void BuiltInTexts::dropRuntime(const std::string& key, std::optional<std::string>& text)
{
    if (!text)
        return;
    const auto it = m_entries.find(key);
    // The first time a key is seen with an empty text, it is marked runtime for good. Later calls
    // find the entry and go by its flag, so a text the program fills in afterwards stays dropped.
    if (it == m_entries.end() && text->empty())
        m_entries.emplace(key, Entry{{}, {}, true});
    // An unknown key that has text keeps it. A known key is dropped only when it is marked
    // runtime, so an entry made by remember keeps even an empty text.
    if (it == m_entries.end() ? text->empty() : it->second.runtime)
        text.reset();
}

void BuiltInTexts::restore(const std::string& key, std::string& text) const
{
    const auto it = m_entries.find(key);
    // A text that no longer equals what the language left was changed by the program since then,
    // and it is kept as the built-in text.
    if (it != m_entries.end() && !it->second.runtime && text == it->second.shown)
        text = it->second.builtIn;
}

FormTexts BuiltInTexts::translatable(FormTexts form)
{
    dropRuntime(form.formName + ".Caption", form.caption);
    for (ControlTexts& control : form.controls) {
        const std::string prefix = form.formName + "." + control.name;
        dropRuntime(prefix + ".Caption", control.caption);
        dropRuntime(prefix + ".Hint", control.hint);
    }
    return form;
}

FormTexts BuiltInTexts::builtIn(const FormTexts& shown)
{
    FormTexts form = translatable(shown);
    forEachText(
        form, [this](const std::string& key, std::string& text) { restore(hintKeyOf(key), text); });
    return form;
}

void BuiltInTexts::remember(const FormTexts& builtIn, const FormTexts& shown)
{
    std::vector<TranslationEntry> before = translationEntries(builtIn);
    const std::vector<TranslationEntry> after = translationEntries(shown);
    // Entries are paired by position, so both forms must yield their keys in the same order, and
    // the extra entries of a longer list are ignored. Example: before ("f.Caption", "Open") and
    // after ("f.Caption", "Ouvrir") store builtIn "Open" and shown "Ouvrir".
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        m_entries[hintKeyOf(before[i].key)] =
            Entry{std::move(before[i].text), after[i].text, false};
    }
}

} // namespace riveruz
