/*
 * Builds the one-line text of a record for the log: the kind name, a short decoded summary of its
 * fields, a note when its address is not served, the planned answer bytes in hex, and any problem
 * in brackets. The summary is picked by which field type the record holds; records holding none
 * add nothing after the kind.
 */
#include "RecordText.h"

#include "SignJson.h"

#include <cstdio>

namespace riveruz::sign {
namespace {

std::string hexByte(std::uint8_t b)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

// Zero-pads to two digits, so 7 gives "07"; larger values print in full.
std::string two(int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

std::string itemKind(const ItemFields& f)
{
    switch (f.wireType) {
    case 0xF1:
        // Shows the text itself, its bytes read as Latin-1.
        return "plain text \"" + latin1ToUtf8(f.data) + "\"";
    case 0xF2:
        return "date";
    case 0xF3:
        return "time";
    case 0xF4:
        return "temperature";
    case 0xF5:
    case 0xF6:
    case 0xF7:
        // The part index is zero-based and shown one-based: part byte 0x31 gives partCount 3,
        // partIndex 1, so "picture part 2/3".
        return "picture part " + std::to_string(f.partIndex() + 1) + "/" +
               std::to_string(f.partCount());
    default:
        // Any other wire type is printed as its decimal number.
        return "animation " + std::to_string(f.wireType);
    }
}

std::string details(const ReceivedRecord& r)
{
    if (const auto* c = std::get_if<ClockFields>(&r.fields))
        return two(c->time.day) + "/" + two(c->time.month) + "/" + std::to_string(c->time.year) +
               " " + two(c->time.hour) + ":" + two(c->time.minute) + ":" + two(c->time.second);
    if (const auto* b = std::get_if<BrightnessFields>(&r.fields))
        return b->level == 0 ? std::string("automatic") : "level " + std::to_string(b->level);
    if (const auto* s = std::get_if<ScheduleFields>(&r.fields))
        return s->digits.size() >= 16 ? "Monday " + s->digits.substr(0, 16) : s->digits;
    if (const auto* st = std::get_if<StyleFields>(&r.fields))
        return st->styleIndex >= 0
                   ? "style " + std::string(1, static_cast<char>('A' + st->styleIndex))
                   : std::string("unknown style");
    if (const auto* f = std::get_if<ItemFields>(&r.fields)) {
        // Speed shows only the low seven bits, with "static" added when bit 0x80 is set.
        std::string text = "#" + std::to_string(f->sequence) + " " + itemKind(*f) + ", effect " +
                           std::to_string(f->entryEffect) + "/" + std::to_string(f->exitEffect) +
                           ", speed " + std::to_string(f->inspeed()) +
                           (f->isStatic() ? " static" : "") + ", pause " + std::to_string(f->pause);
        if (f->validityFlag == 1)
            text += ", with a validity period";
        if (f->inactive != 0)
            text += ", inactive";
        return text;
    }
    return {};
}

} // namespace

std::string describeRecord(const ReceivedRecord& record, const AnswerPlan* answer)
{
    std::string line = kindName(record.kind);
    const std::string d = details(record);
    if (!d.empty())
        line += ": " + d;
    // Only addressed records carry this note, and only when the sign does not serve the address.
    if (!record.address.empty() && !record.served)
        line += " (for " + latin1ToUtf8(record.address) + ", not served)";
    if (answer) {
        line += " -> ";
        // An empty plan prints "no answer"; otherwise each byte as two upper-case hex digits
        // separated by spaces, e.g. bytes 0x06 0x15 give "06 15".
        if (answer->bytes.empty())
            line += "no answer";
        for (std::size_t i = 0; i < answer->bytes.size(); ++i)
            line += (i ? " " : "") + hexByte(static_cast<std::uint8_t>(answer->bytes[i]));
    }
    if (!record.problem.empty())
        line += " [" + record.problem + "]";
    return line;
}

} // namespace riveruz::sign
