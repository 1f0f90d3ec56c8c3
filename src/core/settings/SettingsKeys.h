// Every section and key of the settings file ziviroda.ini, with its default.
//
// The names are part of the file format that existing installations wrote; they stay exactly
// as they are (including `Aministrator`). Keys numbered by an effect, an animation or a
// weekday are built by the functions at the end.
#pragma once

#include <string>
#include <string_view>

namespace riveruz::settingkeys {

struct IntKey
{
    std::string_view section;
    std::string_view key;
    int defaultValue;
};

struct TextKey
{
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};

inline constexpr std::string_view kFileName = "ziviroda.ini";

inline constexpr std::string_view kSystem = "system";
inline constexpr std::string_view kBright = "bright";
inline constexpr std::string_view kMode = "mode";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kTime = "time";
inline constexpr std::string_view kLanguage = "Language";
inline constexpr std::string_view kSkin = "skin";
inline constexpr std::string_view kSigns = "signs";

// Section system: the port and the sign's hardware profile.
inline constexpr IntKey commport{kSystem, "commport", 1};         // port number n of "COM n"
inline constexpr IntKey length{kSystem, "length", 3};             // sign length, 3 to 23
inline constexpr IntKey outline{kSystem, "Outline", 0};           // kept and written back only
inline constexpr IntKey height{kSystem, "height", 12};            // character height in dots
inline constexpr IntKey height2{kSystem, "height2", 0};           // "Style A".."Style G" as 0..6
inline constexpr IntKey aniTotal{kSystem, "AniTotal", 18};        // animations offered
inline constexpr IntKey font{kSystem, "font", 0};                 // 1 once the font was set up
inline constexpr IntKey aministrator{kSystem, "Aministrator", 0}; // written 1 at every start
// The port typed beside the setup dialog's manual box (a serial server or a device), as typed.
inline constexpr TextKey manualport{kSystem, "manualport", ""};

// Section bright: 1 automatic / 2 manual, and the manual level 1..3.
inline constexpr IntKey brightAuto{kBright, "brightauto", 1};
inline constexpr IntKey brightLevel{kBright, "bright", 1};

// Section mode: the effect names (read only for the system).
inline constexpr IntKey effectCount{kMode, "count", 18};
inline constexpr TextKey noExitEffect{kMode, "no", "Non"};

// Section Language and section skin.
inline constexpr TextKey language{kLanguage, "Language", "Chinese"};
inline constexpr TextKey skin{kSkin, "skin", ""};

// Section name: the display names of the first 29 animations.
inline constexpr int kNamedAnimations = 29;

// Section time: the weekly working hours, days 1..7, intervals 1..2.
inline constexpr std::string_view kStartHourDefault = "09";
inline constexpr std::string_view kStartMinuteDefault = "00";
inline constexpr std::string_view kEndHourDefault = "17";
inline constexpr std::string_view kEndMinuteDefault = "00";
inline constexpr bool kNonStopDefault = false;

// Section signs: the known signs (count, then address i, height i, name i and port i for
// i = 1..count; an empty or missing port i means the editor's own port).
inline constexpr IntKey signCount{kSigns, "count", 0};

inline std::string effectKey(int i)
{
    return "mode" + std::to_string(i);
}
// Defaults of effectKey(i): the entry-effect list and the exit-effect list differ.
inline std::string entryEffectDefault(int i)
{
    return "Arriv\xC3\xA9"
           "e " +
           std::to_string(i); // "Arrivée i"
}
inline std::string exitEffectDefault(int i)
{
    return "D\xC3\xA9"
           "part " +
           std::to_string(i); // "Départ i"
}

inline std::string animationNameKey(int i)
{
    return "n" + std::to_string(i);
}
inline std::string animationNameDefault(int i)
{
    return "Animation " + std::to_string(i);
}

inline std::string startHourKey(int day, int interval)
{
    return "starth" + std::to_string(day) + "." + std::to_string(interval);
}
inline std::string startMinuteKey(int day, int interval)
{
    return "startm" + std::to_string(day) + "." + std::to_string(interval);
}
inline std::string endHourKey(int day, int interval)
{
    return "endh" + std::to_string(day) + "." + std::to_string(interval);
}
inline std::string endMinuteKey(int day, int interval)
{
    return "endm" + std::to_string(day) + "." + std::to_string(interval);
}
inline std::string nonStopKey(int day)
{
    return "non-stop" + std::to_string(day);
}

inline std::string signAddressKey(int i)
{
    return "address" + std::to_string(i);
}
inline std::string signHeightKey(int i)
{
    return "height" + std::to_string(i);
}
inline std::string signNameKey(int i)
{
    return "name" + std::to_string(i);
}
inline std::string signPortKey(int i)
{
    return "port" + std::to_string(i);
}

} // namespace riveruz::settingkeys
