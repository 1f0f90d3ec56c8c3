// Brightness: automatic, or one of three manual levels ("Faible", "Normale", "Forte").
//
// Stored as brightauto (1 automatic, 2 manual) and bright (1..3) in section "bright" of the
// settings file; a program file carries both packed as Bright = brightauto * 16 + bright.
// The level index 0..3 picks the level command the sign receives and the button that shows
// as selected.
#pragma once

#include "core/base/Bytes.h"

#include <array>
#include <string>

namespace riveruz {

struct BrightnessSetting
{
    int brightauto = 1;
    int bright = 1;
    bool operator==(const BrightnessSetting&) const = default;
};

// (brightauto - 1) * (bright - 1) + (brightauto - 1): 0 for automatic, bright when manual.
int brightnessLevelIndex(const BrightnessSetting& s);
// A setting the sign can take: brightauto 1, or 2 with a level 1..3. Anything else (a
// hand-edited file) is automatic, keeping bright, so the level index is always 0..3.
BrightnessSetting understoodBrightness(const BrightnessSetting& s);
int packBright(const BrightnessSetting& s);
BrightnessSetting unpackBright(int packed);

// The mode dialog's radio buttons: "Automatique", "Manuelle" and the three levels.
struct BrightnessModeState
{
    bool automatic = false;
    bool manual = false;
    std::array<bool, 3> level{}; // "Faible", "Normale", "Forte"
    bool levelsEnabled = false;

    // Load: shows the stored setting; an unknown brightauto leaves the buttons as they are.
    void load(const BrightnessSetting& stored);
    // Clicking "Automatique" / "Manuelle" (each acts only when the button ends up on).
    void chooseAutomatic();
    void chooseManual();
    // "Valider": the values to write. `bright` is written only for a manual level.
    struct StoreResult
    {
        bool writeBrightauto = false;
        int brightauto = 1;
        bool writeBright = false;
        int bright = 1;
    };
    StoreResult store() const;
};

// The level dialog's buttons btn7..btn10 (index 0..3): pressing one sets the level command
// text and brings the mode state in line.
void pressLevelButton(BrightnessModeState& state, int index);

// The stored setting after level button `index` was pressed and the dialog confirmed with
// "OK", as the level dialog writes it: automatic keeps the last manual level in `bright`.
BrightnessSetting settingAfterLevel(const BrightnessSetting& stored, int index);

// Which of the four level buttons shows the selected picture; none for an index outside 0..3.
std::array<bool, 4> selectedLevelButtons(int index);

} // namespace riveruz
