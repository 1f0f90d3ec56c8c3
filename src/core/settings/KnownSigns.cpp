/*
 * Checks, reads and writes the `signs` section of the settings. readKnownSigns walks the numbered
 * entries and keeps those whose address, height flag and port pass, with one sentence for each
 * entry left out. writeKnownSigns checks every sign before touching the file, then rewrites the
 * section in one update. It quotes values the reader would otherwise alter and drops numbered keys
 * past the new count.
 */
#include "core/settings/KnownSigns.h"

#include "core/base/CodePage.h"
#include "core/link/NetworkPortName.h"

#include <algorithm>

namespace riveruz {

using namespace settingkeys;

namespace {

std::string describe(int index, std::string_view name)
{
    // Gives "Sign 3", or with a name "Sign 3 ("Hall")", for the messages.
    std::string text = "Sign " + std::to_string(index);
    if (!name.empty())
        text += " (\"" + std::string(name) + "\")";
    return text;
}

bool hasOuterBlankOrQuotes(std::string_view value)
{
    if (value.empty())
        return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // A lone quote character is not a quoted value; "'x'" and "\"x\"" are.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return blank(value.front()) || blank(value.back()) || quoted;
}

// The profile reader trims values and removes one pair of quotes, so a value that starts or
// ends with a blank or a quote is written inside quotes to read back exactly.
std::string protectedValue(std::string_view value)
{
    // For example " A" is written as "\" A\"", which the reader unquotes back to " A". "'x'"
    // becomes "\"'x'\"", and only the outer pair goes on read.
    return hasOuterBlankOrQuotes(value) ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Whether key is `address`i, `height`i, `name`i or `port`i with i > count.
bool numberedBeyond(std::string_view key, std::size_t count)
{
    for (const std::string_view prefix : {"address", "height", "name", "port"}) {
        // The key needs at least one character after the prefix, so a bare "name" never matches.
        if (key.size() <= prefix.size())
            continue;
        const std::string_view head = key.substr(0, prefix.size());
        const bool sameHead =
            std::equal(head.begin(), head.end(), prefix.begin(), [](char a, char b) {
                // Only ASCII capitals are folded, since the prefixes are lower-case ASCII;
                // "Address12" matches "address".
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b;
            });
        const std::string_view digits = key.substr(prefix.size());
        // More than nine digits counts as beyond without parsing, which keeps std::stoul within
        // what it can convert. Leading zeros are allowed, so "port07" parses as 7. A prefix with a
        // non-digit tail falls through to the next prefix.
        if (sameHead && digits.find_first_not_of("0123456789") == std::string_view::npos)
            return digits.size() > 9 ||
                   static_cast<std::size_t>(std::stoul(std::string(digits))) > count;
    }
    return false;
}

} // namespace

std::optional<std::string> signAddressProblem(std::string_view address)
{
    // The length counts decoded code points, not bytes. A ten-character address with an accent
    // therefore passes here and is refused by the ASCII test below.
    const std::size_t characters = decodeUtf8(address).size();
    if (characters != kSignAddressLength) {
        return "The sign address \"" + std::string(address) + "\" has " +
               std::to_string(characters) + (characters == 1 ? " character" : " characters") +
               "; a sign address has exactly 10.";
    }
    const bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        // Accepts bytes 0x20 through 0x7E. Every byte of a multi-byte UTF-8 character is 0x80 or
        // more and fails.
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (!printable) {
        return "The sign address \"" + std::string(address) +
               "\" may hold only letters, digits, blanks and the punctuation of a keyboard "
               "without accents (ASCII).";
    }
    return std::nullopt;
}

KnownSignsRead readKnownSigns(const ProfileDocument& settings)
{
    KnownSignsRead result;
    const int count = settingInt(settings, signCount);
    // Default for an entry without its own `height`i: 1 when the settings' model height is 12,
    // else 0.
    const int modelFlag = settingInt(settings, height) == 12 ? 1 : 0;
    // A count above 61 reads the first 61 and adds one problem; a count of zero or less reads
    // nothing and reports nothing.
    const int readable = std::min(count, static_cast<int>(kMaxTargets));
    if (count > readable) {
        result.problems.push_back("The settings name " + std::to_string(count) +
                                  " signs; only the first " + std::to_string(kMaxTargets) +
                                  " are used.");
    }
    for (int i = 1; i <= readable; ++i) {
        const std::string name = settingText(settings, kSigns, signNameKey(i), "");
        const std::string address = settingText(settings, kSigns, signAddressKey(i), "");
        // Checks run in the order address, height flag, port. The first failure records its
        // sentence and skips the entry, so each entry yields at most one problem.
        if (auto problem = signAddressProblem(address)) {
            result.problems.push_back(describe(i, name) + " is left out. " + *problem);
            continue;
        }
        const int flag = settingInt(settings, kSigns, signHeightKey(i), modelFlag);
        if (flag != 0 && flag != 1) {
            result.problems.push_back(describe(i, name) + " is left out. Its height flag is " +
                                      std::to_string(flag) + "; it must be 0 or 1.");
            continue;
        }
        const std::string port = settingText(settings, kSigns, signPortKey(i), "");
        if (auto problem = portNameProblem(port)) {
            result.problems.push_back(describe(i, name) + " is left out. " + *problem);
            continue;
        }
        // Kept signs carry no index, so a sign after a left-out one moves up a place;
        // writeKnownSigns later numbers them from 1 in this order.
        result.signs.push_back({address, static_cast<std::uint8_t>(flag), name, port});
    }
    return result;
}

KnownSignsWrite writeKnownSigns(const Settings& settings, const TargetList& signs)
{
    // All checks finish before update is called, so a refused sign leaves the file untouched.
    if (signs.size() > kMaxTargets) {
        return {false, "At most " + std::to_string(kMaxTargets) + " signs can be known; " +
                           std::to_string(signs.size()) + " were given."};
    }
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (auto problem = signAddressProblem(signs[i].address))
            return {false, describe(index, signs[i].name) + ": " + *problem};
        if (signs[i].heightFlag > 1) {
            return {false, describe(index, signs[i].name) + ": the height flag must be 0 or 1."};
        }
        // Storability is checked here because set() would otherwise refuse the value silently
        // inside the update.
        if (!ProfileDocument::isStorable(kSigns, signNameKey(index), signs[i].name))
            return {false, describe(index, signs[i].name) + ": a name cannot hold a line break."};
        if (auto problem = portNameProblem(signs[i].port))
            return {false, describe(index, signs[i].name) + ": " + *problem};
        if (!ProfileDocument::isStorable(kSigns, signPortKey(index), signs[i].port))
            return {false,
                    describe(index, signs[i].name) + ": a port name cannot hold a line break."};
    }
    const bool written = settings.update([&](ProfileDocument& doc) {
        bool changed = doc.set(kSigns, signCount.key, std::to_string(signs.size()));
        for (std::size_t i = 0; i < signs.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            // set is called before ||, so every key is still written after the first change; the
            // same holds for each write below.
            changed =
                doc.set(kSigns, signAddressKey(index), protectedValue(signs[i].address)) || changed;
            changed = doc.set(kSigns, signHeightKey(index), std::to_string(signs[i].heightFlag)) ||
                      changed;
            changed = doc.set(kSigns, signNameKey(index), protectedValue(signs[i].name)) || changed;
            // An empty port is left out of the file: that is what a missing key means.
            if (signs[i].port.empty())
                changed = doc.removeKey(kSigns, signPortKey(index)) || changed;
            else
                changed =
                    doc.set(kSigns, signPortKey(index), protectedValue(signs[i].port)) || changed;
        }
        // Entries beyond the new count would only confuse a reader of the file.
        for (const ProfileEntry& entry : doc.entries(kSigns)) {
            // entries() returns its vector by value, so removing keys from doc inside this loop
            // does not disturb it. Shrinking from 5 signs to 3 removes address4, name5 and the
            // like.
            if (numberedBeyond(entry.key, signs.size()))
                changed = doc.removeKey(kSigns, entry.key) || changed;
        }
        return changed;
    });
    // The problem text stays empty here whatever update returns.
    return {written, {}};
}

} // namespace riveruz
