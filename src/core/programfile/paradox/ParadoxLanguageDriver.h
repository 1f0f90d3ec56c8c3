// The language driver a table is written with: the code page recorded at 0x6A, the sort-order
// byte at 0x29 and the sort-order name at the end of the field list. The table engine of an
// installation creates a table with the driver of its system's code page; these are the
// triples we write for each Windows code page.
//
// Verified against tables written by the table engine: 1252 -> 0x62 "ANSIINTL", and 936 ->
// 0x03 "china" (a real table of a Chinese system). Also seen in real files, not written by us:
// 1252 with 0x11 "ANSII850", 850 with 0x00 "ascii".
// Documented (public notes on the format, which list byte 0x62 "ANSIINTL" and 0x11 "ANSII850"
// as the real files show them): 1250 -> 0x5E "anpolish", 1251 -> 0x8F "ancyrr",
// 1253 -> 0x0E "angreek1", 1254 -> 0xD5 "ANTURK", 1255 -> 0x4C "ANHEBREW".
// Assumed, for lack of any table or note: 932 "japan", 949 "korea" and 950 "taiwan" with the
// sort byte 0x03 of "china" (the Far-East drivers order by code, as "china" does); 874, 1256,
// 1257 and 1258 with 0x62 "ANSIINTL" (no ANSI driver of their own is known; readers take the
// text's code page from 0x6A, not from the sort order).
#pragma once

#include <cstdint>
#include <string_view>

namespace riveruz::paradox {

struct LanguageDriver
{
    int codePage = 1252;
    std::uint8_t sortOrder = 0x62;
    std::string_view sortOrderName = "ANSIINTL";
};

// The Windows code pages a table is written in, in the order a program's texts try them.
inline constexpr int kWritableCodePages[] = {1252, 1250, 1251, 1253, 1254, 1257, 1255,
                                             1256, 1258, 874,  936,  950,  932,  949};

bool isWritableCodePage(int codePage);

// The driver for a writable code page; Windows-1252's for any other.
LanguageDriver languageDriverFor(int codePage);

} // namespace riveruz::paradox
