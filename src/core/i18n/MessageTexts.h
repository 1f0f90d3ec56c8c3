// Message texts by key. A language file fills them (section "Message"); a key that the current
// language file lacks falls back to a short built-in English text, so that a failure is never
// reported with an empty box or an empty status line, and a switch of language never keeps
// the previous language's text. Keys match without regard to case, as in the file.
#pragma once

#include "core/i18n/UserText.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace riveruz {

// The message keys the translation template writes, in its order.
inline constexpr std::array<std::string_view, 9> kTemplateMessageKeys{
    "nofile",    "Sending",      "NoAnswer",      "AnswerError", "SetError",
    "SendingOk", "portSetError", "portopenError", "strlenError"};

// Every message key a language file may supply, each read by the program.
inline constexpr std::array<std::string_view, 26> kMessageKeys{
    "Sending",     "SendingOk", "AnswerError", "portopenError", "DeleteALL",    "SystemMSG",
    "Savehint",    "Sendhint",  "Typetext",    "selectAfun",    "YES_NO",       "StartPreview",
    "StopPreview", "nofile",    "NoAnswer",    "SetError",      "portSetError", "strlenError",
    "settimeok",   "Title_a",   "Title_b",     "Title_c",       "Title_d",      "Cancelled",
    "SaveChanges", "NewProgram"};

class MessageTexts
{
public:
    void set(const std::string& key, std::string text);
    void clear();
    // The language file's text for key, else the built-in text, else the key itself.
    std::string text(const std::string& key) const;
    std::string resolve(const UserText& t) const { return t.key.empty() ? t.literal : text(t.key); }
    // Whether the language file supplied a text for the key.
    bool has(const std::string& key) const;
    // The language file's text, else the built-in text (empty for keys without one).
    std::string current(const std::string& key) const;

    static std::string builtIn(const std::string& key);

private:
    std::map<std::string, std::string> m_texts; // by key in lower case
};

} // namespace riveruz
