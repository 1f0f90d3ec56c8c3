/*
 * Converts the stored brightauto/bright pair to a level index and to the packed Bright value and
 * back, and models the mode dialog: load shows a stored setting, chooseAutomatic, chooseManual and
 * pressLevelButton change the buttons, and store yields what to write. settingAfterLevel chains
 * load, pressLevelButton and store on a fresh state to give the setting the level dialog leaves
 * behind.
 */
#include "core/device/Brightness.h"

namespace riveruz {

int brightnessLevelIndex(const BrightnessSetting& s)
{
    // Meant for a setting passed through understoodBrightness: {2, 3} gives 1 * 2 + 1 = 3, and {1,
    // 3} gives 0.
    return (s.brightauto - 1) * (s.bright - 1) + (s.brightauto - 1);
}

BrightnessSetting understoodBrightness(const BrightnessSetting& s)
{
    const bool manual = s.brightauto == 2 && s.bright >= 1 && s.bright <= 3;
    // Anything else becomes automatic with bright kept: {2, 5} becomes {1, 5}.
    return manual ? s : BrightnessSetting{1, s.bright};
}

int packBright(const BrightnessSetting& s)
{
    // {2, 3} packs to 35, and unpackBright(35) gives {2, 3} back; the round trip holds only while
    // bright stays within 0..15.
    return s.brightauto * 16 + s.bright;
}

BrightnessSetting unpackBright(int packed)
{
    return {packed / 16, packed % 16};
}

void BrightnessModeState::load(const BrightnessSetting& stored)
{
    if (stored.brightauto == 1) {
        automatic = true;
        manual = false;
        level = {};
        levelsEnabled = false;
    } else if (stored.brightauto == 2) {
        automatic = false;
        manual = true;
        levelsEnabled = true;
        level = {};
        if (stored.bright >= 1 && stored.bright <= 3)
            level[static_cast<std::size_t>(stored.bright - 1)] = true;
    }
}

void BrightnessModeState::chooseAutomatic()
{
    automatic = true;
    manual = false;
    levelsEnabled = false; // the level buttons keep their state, greyed
}

void BrightnessModeState::chooseManual()
{
    manual = true;
    automatic = false;
    levelsEnabled = true;
}

BrightnessModeState::StoreResult BrightnessModeState::store() const
{
    StoreResult r;
    if (automatic) {
        r.writeBrightauto = true;
        r.brightauto = 1;
    }
    // A selected level counts only while the levels are enabled, and then it overrides automatic.
    for (int i = 0; i < 3; ++i) {
        if (level[static_cast<std::size_t>(i)] && levelsEnabled) {
            r.writeBrightauto = true;
            r.brightauto = 2;
            r.writeBright = true;
            r.bright = i + 1;
        }
    }
    return r;
}

void pressLevelButton(BrightnessModeState& state, int index)
{
    if (index == 0) {
        state.chooseAutomatic();
        return;
    }
    // An index outside 0..3 leaves the state untouched.
    if (index < 1 || index > 3)
        return;
    state.chooseManual();
    state.level = {};
    state.level[static_cast<std::size_t>(index - 1)] = true;
}

BrightnessSetting settingAfterLevel(const BrightnessSetting& stored, int index)
{
    BrightnessModeState state;
    state.load(stored);
    pressLevelButton(state, index);
    const BrightnessModeState::StoreResult written = state.store();
    // Starting from the stored value keeps bright when only brightauto is written: {2, 2} with
    // index 0 becomes {1, 2}.
    BrightnessSetting after = stored;
    if (written.writeBrightauto)
        after.brightauto = written.brightauto;
    if (written.writeBright)
        after.bright = written.bright;
    return after;
}

std::array<bool, 4> selectedLevelButtons(int index)
{
    std::array<bool, 4> on{};
    if (index >= 0 && index <= 3)
        on[static_cast<std::size_t>(index)] = true;
    return on;
}

} // namespace riveruz
