/*
 * Holds two fixed lookup tables: the sign's entry effects by code and its built-in animations by
 * number. It turns a code or number into its entry by position alone. In each table the entry at
 * index i carries code or number i + 1, and both lookup functions rely on that instead of
 * searching. Callers get pointers into these static arrays, which last for the whole program, or
 * nullptr for anything out of range.
 */
#include "core/editor/EffectCatalog.h"

namespace riveruz {

// The order here is the lookup order: code 18 must stay in the last slot, because entryEffect
// reads index code - 1 without checking the stored code.
const std::array<EntryEffect, kEntryEffectCount> kEntryEffects{{
    {1, "Appear at once", EffectMotion::Appear},
    {2, "Scroll from the right", EffectMotion::FromRight},
    {3, "Scroll from the left", EffectMotion::FromLeft},
    {4, "Drop from the top", EffectMotion::FromTop},
    {5, "Rise from the bottom", EffectMotion::FromBottom},
    {6, "Wipe left to right", EffectMotion::WipeRight},
    {7, "Wipe right to left", EffectMotion::WipeLeft},
    {8, "Wipe top to bottom", EffectMotion::WipeDown},
    {9, "Wipe bottom to top", EffectMotion::WipeUp},
    {10, "Open from the centre", EffectMotion::OpenCentre},
    {11, "Close from the edges", EffectMotion::CloseEdges},
    {12, "Split up and down", EffectMotion::Split},
    {13, "Dissolve", EffectMotion::Dissolve},
    {14, "Blinds", EffectMotion::Blinds},
    {15, "Continuous scroll", EffectMotion::Scroll},
    {16, "Flash", EffectMotion::Flash},
    {17, "Type letter by letter", EffectMotion::Typewriter},
    {18, "Snow", EffectMotion::Snow},
}};

// The nine motifs repeat in the same order every nine numbers, so number n uses motif (n - 1) mod
// 9: 10, 19 and 28 are Stars like 1, and 36 is Ripple like 9.
const std::array<Animation, kAnimationCount> kAnimations{{
    {1, "Starry night", AnimationMotif::Stars}, {2, "Rain", AnimationMotif::Rain},
    {3, "Waves", AnimationMotif::Wave},         {4, "Chessboard", AnimationMotif::Checker},
    {5, "Bar graph", AnimationMotif::Bars},     {6, "Bouncing ball", AnimationMotif::Ball},
    {7, "Arrows", AnimationMotif::Arrows},      {8, "Beating heart", AnimationMotif::Heart},
    {9, "Ripples", AnimationMotif::Ripple},     {10, "Twinkle", AnimationMotif::Stars},
    {11, "Downpour", AnimationMotif::Rain},     {12, "Swell", AnimationMotif::Wave},
    {13, "Tiles", AnimationMotif::Checker},     {14, "Equaliser", AnimationMotif::Bars},
    {15, "Ping-pong", AnimationMotif::Ball},    {16, "This way", AnimationMotif::Arrows},
    {17, "Two hearts", AnimationMotif::Heart},  {18, "Drop in a pond", AnimationMotif::Ripple},
    {19, "Galaxy", AnimationMotif::Stars},      {20, "Drizzle", AnimationMotif::Rain},
    {21, "Sea", AnimationMotif::Wave},          {22, "Mosaic", AnimationMotif::Checker},
    {23, "Level meter", AnimationMotif::Bars},  {24, "Juggler", AnimationMotif::Ball},
    {25, "Chevrons", AnimationMotif::Arrows},   {26, "Love", AnimationMotif::Heart},
    {27, "Sonar", AnimationMotif::Ripple},      {28, "Fireflies", AnimationMotif::Stars},
    {29, "Storm", AnimationMotif::Rain},        {30, "Tide", AnimationMotif::Wave},
    {31, "Flags", AnimationMotif::Checker},     {32, "Skyline", AnimationMotif::Bars},
    {33, "Comet", AnimationMotif::Ball},        {34, "Traffic", AnimationMotif::Arrows},
    {35, "Valentine", AnimationMotif::Heart},   {36, "Radar", AnimationMotif::Ripple},
}};

const EntryEffect* entryEffect(int code)
{
    // Rejects 0 (no effect), negatives and codes above 18 before indexing, so the result is either
    // null or a pointer into the table; code 5 reads index 4, the Rise from the bottom entry.
    if (code < 1 || code > kEntryEffectCount)
        return nullptr;
    return &kEntryEffects[static_cast<std::size_t>(code - 1)];
}

const Animation* animation(int number)
{
    // The same range check as entryEffect, over 1..36.
    if (number < 1 || number > kAnimationCount)
        return nullptr;
    return &kAnimations[static_cast<std::size_t>(number - 1)];
}

} // namespace riveruz
