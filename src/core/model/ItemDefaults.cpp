/*
 * Builds a new item of a given type from cleared fields. A small per-type table supplies the entry
 * and exit effects, the speeds and the pause. Font size and validity are set through the field
 * rules, so fontcode and Tanswer agree with the fields they follow.
 */
#include "core/model/ItemDefaults.h"

#include "core/model/ItemFields.h"

namespace riveruz {
namespace {

struct Timing
{
    std::uint8_t inmode, outmode, inspeed, stoptime, outspeed;
};

Timing timingFor(std::uint8_t type)
{
    // Animation codes are tested before the switch, so they never reach it; every other code,
    // unknown ones included, falls to the default row.
    if (itemtype::isAnimation(type))
        return {0, 0, 3, 5, 5};
    switch (type) {
    case itemtype::kDate:
        return {3, 0, 3, 5, 1};
    case itemtype::kPicture:
        return {1, 1, 5, 5, 5};
    default:
        return {1, 1, 3, 5, 5}; // Texte, Text2, Heure, Temperature
    }
}

} // namespace

ProgramItem itemWithDefaults(std::uint8_t type)
{
    ProgramItem item;
    item.itemtype = type;
    const Timing t = timingFor(type);
    item.inmode = t.inmode;
    item.outmode = t.outmode;
    item.inspeed = t.inspeed;
    item.stoptime = t.stoptime;
    item.outspeed = t.outspeed;
    item.active = true;
    item.staticflag = 0;
    item.showlab = type > itemtype::kAnimationLast ? 1 : 0;
    if (type == itemtype::kTexte)
        setFontSize(item, 9);
    if (type == itemtype::kText2)
        item.Font5x7 = 1;
    setValidityFlag(item, false);
    return item;
}

} // namespace riveruz
