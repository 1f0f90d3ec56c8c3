// Byte layout of a program item record, shared by the builder (the editor's side) and the
// decoder (the virtual sign). Offsets assume the 10-character sign address; the data field
// is n bytes long.
//
//   0      0xFF 0x00 address mark
//   2      10   sign address
//   12     1    item sequence number (from 1 for each target)
//   13     1    validity flag          } the item's 15 Tanswer bytes
//   14     14   validity record (BCD)  }
//   28     1    non-stop (program-wide Ctimeflag)
//   29     4    reserved, 0
//   33     1    inactive: 0 active, 1 not
//   34     1    entry effect (inmode)
//   35     1    exit effect (outmode)
//   36     1    speed: staticflag * 128 + inspeed
//   37     1    pause (stoptime)
//   38     1    size and length
//   39     1    wire type
//   40     1    part byte: 0x01, or (16 * parts + part) for picture parts
//   41     n    data
//   41+n   1    checksum of the data alone
//   42+n   2    0xFF 0x27 item end
#pragma once

#include <cstddef>
#include <cstdint>

namespace riveruz::itemrecord {

inline constexpr std::size_t kAddress = 2;
inline constexpr std::size_t kSequence = 12;
inline constexpr std::size_t kValidityFlag = 13;
inline constexpr std::size_t kValidityRecord = 14;
inline constexpr std::size_t kNonStop = 28;
inline constexpr std::size_t kReserved = 29;
inline constexpr std::size_t kInactive = 33;
inline constexpr std::size_t kEntryEffect = 34;
inline constexpr std::size_t kExitEffect = 35;
inline constexpr std::size_t kSpeed = 36;
inline constexpr std::size_t kPause = 37;
inline constexpr std::size_t kSizeAndLength = 38;
inline constexpr std::size_t kWireType = 39;
inline constexpr std::size_t kPart = 40;
inline constexpr std::size_t kData = 41;
// Bytes around the data field: header (41), checksum (1) and item end (2).
inline constexpr std::size_t kOverhead = 44;

inline constexpr std::uint8_t kStaticBit = 0x80;
inline constexpr std::uint8_t kSinglePart = 0x01;

// Wire types other than animations (1..36, sent as their own number).
inline constexpr std::uint8_t kWirePlainText = 0xF1;
inline constexpr std::uint8_t kWireDate = 0xF2;
inline constexpr std::uint8_t kWireTime = 0xF3;
inline constexpr std::uint8_t kWireTemperature = 0xF4;
inline constexpr std::uint8_t kWirePicture = 0xF5;      // up to 8 parts
inline constexpr std::uint8_t kWirePictureFirst = 0xF6; // parts 0..7 of a longer picture
inline constexpr std::uint8_t kWirePictureRest = 0xF7;  // parts 8.. under the next number

// A picture part carries 48 columns of one 16-row band: 6 column groups x 16 rows.
inline constexpr std::size_t kPartBytes = 96;
inline constexpr int kPartColumns = 48;
inline constexpr int kBandRows = 16;
// A dot is lit when its red component reaches this value.
inline constexpr std::uint8_t kLitRedThreshold = 160;

// The size-and-length byte from the sign length L (3..23) and the item's fontcode C.
constexpr std::uint8_t sizeAndLength(int signLength, std::uint8_t fontcode)
{
    if (signLength < 16)
        return static_cast<std::uint8_t>((fontcode & 0x7F) | (signLength & 0xFF));
    return static_cast<std::uint8_t>(fontcode | 0x80 | ((signLength - 16) & 0xFF));
}

} // namespace riveruz::itemrecord
