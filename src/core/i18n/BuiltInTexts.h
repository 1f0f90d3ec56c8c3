// The texts the forms show without a language, remembered so that every language starts from
// them: a text that one language file supplies and the next one lacks goes back to its
// built-in text instead of keeping the earlier language's (no window mixes two languages).
//
// A text counts as built-in as long as no language has set it, or when the program has
// changed it since a language did (a list filled anew from the settings file, a caption set
// for the current state). A caption or hint that was empty when the forms were first seen is
// filled by the program at run time (a status line, a file name): no language replaces it.
#pragma once

#include "core/i18n/FormTexts.h"

#include <string>
#include <unordered_map>

namespace riveruz {

class BuiltInTexts
{
public:
    // The built-in texts of a form, given what it shows now. Captions and hints the program
    // fills at run time are left out (empty optionals).
    FormTexts builtIn(const FormTexts& shown);
    // The form's texts as shown, without the captions and hints the program fills at run
    // time: what the translation template holds.
    FormTexts translatable(FormTexts shown);
    // Records what a language made of the built-in texts (the same form, the same shape).
    void remember(const FormTexts& builtIn, const FormTexts& shown);

private:
    struct Entry
    {
        std::string builtIn;
        std::string shown;
        bool runtime = false; // filled by the program: never translated
    };
    void dropRuntime(const std::string& key, std::optional<std::string>& text);
    void restore(const std::string& key, std::string& text) const;

    std::unordered_map<std::string, Entry> m_entries; // by key
};

} // namespace riveruz
