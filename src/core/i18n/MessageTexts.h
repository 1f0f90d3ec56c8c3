// Message texts by key. A language file fills them (section "Message"); a key that no
// language file names falls back to a short built-in English text, so that a failure is
// never reported with an empty box or an empty status line.
#pragma once

#include "core/i18n/UserText.h"

#include <map>
#include <string>

namespace riveruz {

class MessageTexts
{
public:
    void set(const std::string& key, std::string text);
    void clear();
    // The language file's text for key, else the built-in text, else the key itself.
    std::string text(const std::string& key) const;
    std::string resolve(const UserText& t) const { return t.key.empty() ? t.literal : text(t.key); }
    // Whether a language file supplied the key.
    bool has(const std::string& key) const { return m_texts.count(key) != 0; }

    static std::string builtIn(const std::string& key);

private:
    std::map<std::string, std::string> m_texts;
};

} // namespace riveruz
