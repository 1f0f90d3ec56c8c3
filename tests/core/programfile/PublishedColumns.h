// The program file's 25 columns as existing installations create them, written out by hand
// so that the tests compare the tables we write with the published layout and not with the
// writer's own list. Paradox type codes: 0x01 alphanumeric (size in characters), 0x04 long
// integer (4 bytes), 0x10 graphic BLOB declared without a leader (its 10-byte descriptor).
#pragma once

#include <array>

namespace riveruz::test {

struct PublishedColumn
{
    const char* name;
    int type;
    int size;
};

inline constexpr int kAlphaColumn = 0x01;
inline constexpr int kLongColumn = 0x04;
inline constexpr int kGraphicColumn = 0x10;

inline constexpr std::array<PublishedColumn, 25> kPublishedProgramColumns = {{
    {"index", kAlphaColumn, 2},      {"caption", kAlphaColumn, 50},
    {"text", kAlphaColumn, 200},     {"dirtext", kAlphaColumn, 200},
    {"inmode", kLongColumn, 4},      {"outmode", kLongColumn, 4},
    {"inspeed", kLongColumn, 4},     {"stoptime", kLongColumn, 4},
    {"outspeed", kLongColumn, 4},    {"time", kAlphaColumn, 1},
    {"name", kAlphaColumn, 2},       {"showlab", kLongColumn, 4},
    {"fontsize", kLongColumn, 4},    {"fontbold", kLongColumn, 4},
    {"fontitalic", kLongColumn, 4},  {"fontunderline", kLongColumn, 4},
    {"Font5x7", kLongColumn, 4},     {"Picture", kGraphicColumn, 10},
    {"TimeSect", kAlphaColumn, 200}, {"Bright", kLongColumn, 4},
    {"flag", kLongColumn, 4},        {"date_time", kAlphaColumn, 200},
    {"dates", kAlphaColumn, 200},    {"datee", kAlphaColumn, 200},
    {"Ctimeflag", kLongColumn, 4},
}};

} // namespace riveruz::test
