// The name lists the settings file supplies: the entry and exit effects (section `mode`) and
// the names of the first 29 animations (section `name`).
#pragma once

#include "core/settings/ProfileDocument.h"
#include "core/settings/Settings.h"

#include <string>
#include <vector>

namespace riveruz {

struct EffectNameLists
{
    std::vector<std::string> entry; // effect i at index i - 1
    std::vector<std::string> exit;  // the `no` entry first, then effect i at index i
};

// An effect number travels to the sign as one byte, so a `count` above 255 is read as 255
// (a huge value would otherwise build a list of millions of names); a negative one as 0.
inline constexpr int kMaxEffects = 255;

EffectNameLists readEffectNames(const ProfileDocument& settings);

// `n1` .. `n29`, each with its default "Animation i".
std::vector<std::string> readAnimationNames(const ProfileDocument& settings);
// Whether the names were confirmed once: any of `n1` .. `n29` is in the file.
bool hasStoredAnimationNames(const ProfileDocument& settings);

// Writes all 29 names in one rewrite, clearing the read-only attribute first as the animation
// names dialog does; writes nothing when that fails. Missing names take their defaults.
bool writeAnimationNames(const Settings& settings, const std::vector<std::string>& names);

} // namespace riveruz
