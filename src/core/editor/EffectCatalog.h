// The sign's entry effects and built-in animations, defined once. The effect list's default
// names, the generated preview clips and the sign view all read this table, so they agree.
//
// Entry effects (inmode; 0 means none, the item simply appears):
//
// | Code | Name                        | How the content enters                          |
// |------|-----------------------------|-------------------------------------------------|
// |  1   | Appear at once              | shown whole in one step                         |
// |  2   | Scroll from the right       | slides in from the right edge                   |
// |  3   | Scroll from the left        | slides in from the left edge                    |
// |  4   | Drop from the top           | slides down from above                          |
// |  5   | Rise from the bottom        | slides up from below                            |
// |  6   | Wipe left to right          | revealed column by column from the left         |
// |  7   | Wipe right to left          | revealed column by column from the right        |
// |  8   | Wipe top to bottom          | revealed row by row from the top                |
// |  9   | Wipe bottom to top          | revealed row by row from the bottom             |
// | 10   | Open from the centre        | revealed from the middle column outwards        |
// | 11   | Close from the edges        | revealed from both edges towards the middle     |
// | 12   | Split up and down           | top half drops, bottom half rises               |
// | 13   | Dissolve                    | dots appear in a fixed scattered order          |
// | 14   | Blinds                      | every fourth column, then the next, and so on   |
// | 15   | Continuous scroll           | runs through from right to left without a stop  |
// | 16   | Flash                       | blinks on and off, then stays                   |
// | 17   | Type letter by letter       | revealed in steps of one character cell         |
// | 18   | Snow                        | dots fall from the top and settle               |
//
// Effect list position p gives code p + 1 except position 16 (code 18); see PanelRules.
// Animations 1..36 are the sign's built-in moving pictures; each has a name and a motif the
// preview clips draw.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace riveruz {

inline constexpr int kEntryEffectCount = 18;
inline constexpr int kAnimationCount = 36;

enum class EffectMotion
{
    Appear,
    FromRight,
    FromLeft,
    FromTop,
    FromBottom,
    WipeRight,
    WipeLeft,
    WipeDown,
    WipeUp,
    OpenCentre,
    CloseEdges,
    Split,
    Dissolve,
    Blinds,
    Scroll,
    Flash,
    Typewriter,
    Snow,
};

struct EntryEffect
{
    std::uint8_t code;
    std::string_view name;
    EffectMotion motion;
};

// Motifs the animation clips are drawn from; the animation number varies size and pace.
enum class AnimationMotif
{
    Stars,
    Rain,
    Wave,
    Checker,
    Bars,
    Ball,
    Arrows,
    Heart,
    Ripple,
};

struct Animation
{
    int number;
    std::string_view name;
    AnimationMotif motif;
};

extern const std::array<EntryEffect, kEntryEffectCount> kEntryEffects;
extern const std::array<Animation, kAnimationCount> kAnimations;

// The effect of code 1..18, or nullptr for 0 (none) and unknown codes.
const EntryEffect* entryEffect(int code);
// The animation 1..36, or nullptr.
const Animation* animation(int number);

} // namespace riveruz
