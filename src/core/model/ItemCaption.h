// The caption of an item's line in the program lists: an optional validity prefix, the
// position (index + 1), ":" and the label, for example "1/3 To 15/4  3:Texte.2".
//
// The caption is the only place the label is kept, so moving and deleting take it apart:
// the position is rewritten for the new slot, while the prefix and the label travel with
// the item. Every caption built here is cut to the caption width (50 characters).
#pragma once

#include <string>
#include <string_view>

namespace riveruz {

struct CaptionParts
{
    std::string validityPrefix; // "d/m To d/m  ", or empty
    std::string label;          // everything after the position and its ":"
    bool operator==(const CaptionParts&) const = default;
};

// Splits a caption. A caption that does not start (after its prefix) with a decimal
// position and ":" keeps all of that rest as its label, so a caption written by hand
// into a program file is renumbered rather than lost.
CaptionParts splitCaption(std::string_view caption);

// prefix + position + ":" + label, cut to the caption width.
std::string buildCaption(std::string_view validityPrefix, int position, std::string_view label);

// The caption at a new position, with its prefix and label.
std::string renumberedCaption(std::string_view caption, int position);

// Start day "/" start month " To " end day "/" end month and two blanks, in decimal
// without leading zeros.
std::string validityPrefix(int startDay, int startMonth, int endDay, int endMonth);

// The caption with its prefix replaced by (or, for the second, removed in favour of) the
// given one; position and label stay.
std::string withValidityPrefix(std::string_view caption, std::string_view prefix);
std::string withoutValidityPrefix(std::string_view caption);

} // namespace riveruz
