// A text the user will see: either a message key, resolved against the message texts at
// the moment it is shown (so a language change applies at once), or a fixed literal.
#pragma once

#include <string>

namespace riveruz {

struct UserText
{
    std::string key;     // message key such as "SendingOk"; empty for a literal
    std::string literal; // shown as it stands when key is empty

    static UserText fromKey(std::string k) { return {std::move(k), {}}; }
    static UserText fromLiteral(std::string t) { return {{}, std::move(t)}; }
    bool operator==(const UserText&) const = default;
};

} // namespace riveruz
