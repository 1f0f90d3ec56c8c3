/*
 * Visits every translatable text of a form under its language-file key, in one fixed order: the
 * form's caption, then for each control its items, its caption and its hint. One template serves
 * both the mutable and the const visitor. So the template listing (translationEntries) and the
 * applying of a language (translated) see the same keys in the same order.
 */
#include "core/i18n/FormTexts.h"

namespace riveruz {
namespace {

const char* hintProperty(ControlKind kind)
{
    // Tool buttons are the one kind whose hint key is lower case, and BuiltInTexts respells
    // exactly this suffix.
    return kind == ControlKind::ToolButton ? ".hint" : ".Hint";
}

template <class Form, class Visit> void visitTexts(Form& form, const Visit& visit)
{
    if (form.caption)
        visit(form.formName + ".Caption", *form.caption);
    for (auto& control : form.controls) {
        const std::string prefix = form.formName + "." + control.name;
        // Items are numbered from 0 in list order, so the third entry of "form.list" is
        // "form.list.Items.2".
        for (std::size_t i = 0; i < control.items.size(); ++i)
            visit(prefix + ".Items." + std::to_string(i), control.items[i]);
        if (control.caption)
            visit(prefix + ".Caption", *control.caption);
        if (control.hint)
            visit(prefix + hintProperty(control.kind), *control.hint);
    }
}

} // namespace

void forEachText(FormTexts& form,
                 const std::function<void(const std::string&, std::string&)>& visit)
{
    visitTexts(form, visit);
}

void forEachText(const FormTexts& form,
                 const std::function<void(const std::string&, const std::string&)>& visit)
{
    visitTexts(form, visit);
}

std::vector<TranslationEntry> translationEntries(const FormTexts& form)
{
    std::vector<TranslationEntry> entries;
    forEachText(form, [&entries](const std::string& key, const std::string& text) {
        entries.push_back({key, text});
    });
    return entries;
}

FormTexts translated(FormTexts form, const TranslationLookup& lookup)
{
    forEachText(form, [&lookup](const std::string& key, std::string& text) {
        // A key for which the lookup returns nothing keeps its text. A returned empty string does
        // replace it.
        if (std::optional<std::string> found = lookup(key))
            text = std::move(*found);
    });
    return form;
}

} // namespace riveruz
