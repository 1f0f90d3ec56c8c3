// Little-endian header numbers and sign-flipped big-endian record numbers of Paradox files.
// Callers check bounds before reading; these helpers only assemble bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace riveruz::paradox::bytes {

inline std::uint8_t u8(std::string_view b, std::size_t at)
{
    return static_cast<std::uint8_t>(b[at]);
}

inline std::uint16_t u16le(std::string_view b, std::size_t at)
{
    return static_cast<std::uint16_t>(u8(b, at) | (u8(b, at + 1) << 8));
}

inline std::int16_t s16le(std::string_view b, std::size_t at)
{
    return static_cast<std::int16_t>(u16le(b, at));
}

inline std::uint32_t u32le(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(u16le(b, at)) |
           (static_cast<std::uint32_t>(u16le(b, at + 2)) << 16);
}

inline std::uint32_t u32be(std::string_view b, std::size_t at)
{
    return (static_cast<std::uint32_t>(u8(b, at)) << 24) |
           (static_cast<std::uint32_t>(u8(b, at + 1)) << 16) |
           (static_cast<std::uint32_t>(u8(b, at + 2)) << 8) | u8(b, at + 3);
}

inline void put8(std::string& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<char>(static_cast<std::uint8_t>(v & 0xFFu));
}

inline void put16le(std::string& b, std::size_t at, unsigned v)
{
    put8(b, at, v);
    put8(b, at + 1, v >> 8);
}

inline void put32le(std::string& b, std::size_t at, std::uint32_t v)
{
    put16le(b, at, v & 0xFFFFu);
    put16le(b, at + 2, v >> 16);
}

// Record numbers are big-endian with the sign bit flipped, so that all zero bytes mean blank
// and the bytes sort like the numbers: 1 -> 80 00 00 01, -7 -> 7F FF FF F9.
inline void putLongField(std::string& b, std::size_t at, std::int32_t value)
{
    const std::uint32_t v = static_cast<std::uint32_t>(value) ^ 0x80000000u;
    put8(b, at, v >> 24);
    put8(b, at + 1, v >> 16);
    put8(b, at + 2, v >> 8);
    put8(b, at + 3, v);
}

inline std::int32_t longField(std::string_view b, std::size_t at)
{
    return static_cast<std::int32_t>(u32be(b, at) ^ 0x80000000u);
}

inline std::int32_t shortField(std::string_view b, std::size_t at)
{
    const unsigned bigEndian = (unsigned{u8(b, at)} << 8) | u8(b, at + 1);
    const auto v = static_cast<std::uint16_t>(bigEndian ^ 0x8000u);
    return static_cast<std::int16_t>(v);
}

inline bool allZero(std::string_view b)
{
    return b.find_first_not_of('\0') == std::string_view::npos;
}

} // namespace riveruz::paradox::bytes
