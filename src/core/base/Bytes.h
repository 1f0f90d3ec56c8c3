// Byte strings as the sign sees them.
//
// Every payload is built as a std::string holding one byte per character. Values given as
// wider integer codes go out as their low 8 bits (a code of 0x1FF becomes 0xFF), which is
// how the sign has always received them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace riveruz {

using ByteString = std::string;

// The low 8 bits of a character code, as the byte that goes on the wire.
constexpr char wireByte(unsigned code) noexcept
{
    return static_cast<char>(static_cast<unsigned char>(code & 0xFFu));
}

constexpr std::uint8_t byteAt(std::string_view bytes, std::size_t i) noexcept
{
    return static_cast<std::uint8_t>(bytes[i]);
}

// Builds a byte string from character codes; codes above 255 keep their low 8 bits.
ByteString bytesFromCodes(std::initializer_list<unsigned> codes);

// Appends one byte (the low 8 bits of code).
inline void appendByte(ByteString& out, unsigned code)
{
    out.push_back(wireByte(code));
}

// Sum of the bytes modulo 256; 0 for an empty string.
std::uint8_t checksum(std::string_view bytes) noexcept;

// Lower-case hex without separators ("ff0041"), for logs and the command line.
std::string toHex(std::string_view bytes);

// Upper-case hex pairs separated by blanks ("FF 00 41"), for messages and test output.
std::string toSpacedHex(std::string_view bytes);

// Packed BCD of a two-digit decimal value: 24 -> 0x24. Values outside 0..99 keep their
// last two decimal digits.
constexpr std::uint8_t packedBcd(int value) noexcept
{
    const int v = ((value % 100) + 100) % 100;
    return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10));
}

} // namespace riveruz
