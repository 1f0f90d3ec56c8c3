/*
 * Looks up the language driver triple written into a new table's header for its code page, and
 * says whether a code page is one tables may be written in. Both are linear scans of small
 * constant arrays.
 */
#include "core/programfile/paradox/ParadoxLanguageDriver.h"

#include <algorithm>
#include <iterator>

namespace riveruz::paradox {
namespace {

constexpr LanguageDriver kDrivers[] = {
    {1252, 0x62, "ANSIINTL"}, // verified
    {936, 0x03, "china"},     // verified
    {1250, 0x5E, "anpolish"}, // documented
    {1251, 0x8F, "ancyrr"},   // documented
    {1253, 0x0E, "angreek1"}, // documented
    {1254, 0xD5, "ANTURK"},   // documented
    {1255, 0x4C, "ANHEBREW"}, // documented
    {932, 0x03, "japan"},     // assumed
    {949, 0x03, "korea"},     // assumed
    {950, 0x03, "taiwan"},    // assumed
    {874, 0x62, "ANSIINTL"},  // assumed
    {1256, 0x62, "ANSIINTL"}, // assumed
    {1257, 0x62, "ANSIINTL"}, // assumed
    {1258, 0x62, "ANSIINTL"}, // assumed
};

} // namespace

bool isWritableCodePage(int codePage)
{
    return std::find(std::begin(kWritableCodePages), std::end(kWritableCodePages), codePage) !=
           std::end(kWritableCodePages);
}

LanguageDriver languageDriverFor(int codePage)
{
    for (const LanguageDriver& d : kDrivers) {
        if (d.codePage == codePage)
            return d;
    }
    // Every entry of kWritableCodePages has a row above, so only other pages reach this fallback
    // to the first row, 1252's.
    return kDrivers[0];
}

} // namespace riveruz::paradox
