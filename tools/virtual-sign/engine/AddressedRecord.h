// Framing of one addressed record, from its address mark 0xFF 0x00 on.
//
// After the mark come the 10 address bytes and then one byte that tells the record apart:
// 0xDA, 0xDB, 0xDC and 0xD0 are command codes, any other value is the sequence number of a
// program item record. (A program has at most 40 items, and a long picture takes two
// numbers, so sequence numbers stay far below 0xD0.)
//
// Command records have fixed lengths:
//   0xDA clock          13 bytes,                          then 0xFF 0x28
//   0xDC brightness     level digit, 0xFF 0x27,            then 0xFF 0x28
//   0xD0 display style  2 code bytes,                      then 0xFF 0x28
//   0xDB schedule       112 digits, their checksum,        then 0xFF 0x28
//
// An item record does not carry the length of its data field, so its end is found from its
// tail: the data checksum followed by 0xFF 0x27. Where the wire type fixes the data length
// only that end is accepted: 1 byte for animations, date, time and temperature; 0 or 96
// bytes for picture parts (a part is 48 columns of one 16-row band, or empty when the
// picture has no complete band). Plain text (0xF1) can hold any byte, so its record ends at
// the first position p >= 41 where byte p is the checksum of bytes 41..p-1 and bytes p+1,
// p+2 are 0xFF 0x27; the sign cannot wait for more, since the editor waits for the answer
// before it sends anything else. A picture part whose data happens to begin with 0x00 0xFF
// 0x27 would read as an empty part unless its 96 bytes arrived together with its start,
// which they do whenever the editor writes a record in one go.
//
// A record whose fixed bytes are wrong (end bytes, reserved bytes, unknown wire type) is
// refused as a whole, so that the caller can look for the next record from the byte after
// the refused mark.
#pragma once

#include "ReceivedRecord.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace riveruz::sign {

// Plain text longer than this without an item end is taken for noise. The editor sends at
// most 200 characters.
inline constexpr std::size_t kMaxPlainTextBytes = 1024;

struct FrameMatch
{
    enum class Status
    {
        Complete,
        NeedMore,
        Refused
    };
    Status status = Status::NeedMore;
    std::size_t length = 0; // Complete: the bytes the record takes
    ReceivedRecord record;  // Complete
    std::string reason;     // Refused
};

// bytes must start with the address mark 0xFF 0x00.
FrameMatch matchAddressedRecord(std::string_view bytes);

} // namespace riveruz::sign
