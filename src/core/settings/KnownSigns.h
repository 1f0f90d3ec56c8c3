// The signs the system addresses: section `signs` of the settings file, with `count` and,
// for i = 1..count, `address`i (exactly 10 characters), `height`i (the height flag: 1 for a
// sign that shows 12-row characters, 0 for 16-row), `name`i (the user's name for it) and
// `port`i (the port the sign hangs on: a device or a network name such as
// "rfc2217://10.0.0.7:4001"; empty or missing for the editor's own port).
//
// With one known sign it is the target of every send; with several the user picks; with
// none a send tells the user to add a sign instead of silently sending nothing.
#pragma once

#include "core/model/TargetSign.h"
#include "core/settings/ProfileDocument.h"
#include "core/settings/Settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

inline constexpr std::size_t kSignAddressLength = 10;

// Why an address cannot be used, in a sentence for the user; std::nullopt when it is fine.
// An address is exactly 10 printable ASCII characters: it goes to the sign byte for byte.
std::optional<std::string> signAddressProblem(std::string_view address);

struct KnownSignsRead
{
    TargetList signs;
    std::vector<std::string> problems; // one sentence for each entry that was left out
};

// A missing `height`i follows the sign model of the settings (`height` 12: flag 1, else 0).
// Entries with a bad address, height flag or port name are left out and named in `problems`; at
// most 61 signs are read.
KnownSignsRead readKnownSigns(const ProfileDocument& settings);

struct KnownSignsWrite
{
    bool ok = false;
    std::string problem; // for the user when a sign was refused; empty for a file failure
};

// Replaces the section `signs` with these signs. Nothing is written when any sign is
// refused (bad address, height flag or port name, more than 61 signs).
KnownSignsWrite writeKnownSigns(const Settings& settings, const TargetList& signs);

} // namespace riveruz
