/*
 * Builds wire byte strings from integer codes, sums bytes into a one-byte checksum, and formats
 * bytes as hex; toHex and toSpacedHex share one formatter.
 */
#include "core/base/Bytes.h"

namespace riveruz {

ByteString bytesFromCodes(std::initializer_list<unsigned> codes)
{
    ByteString out;
    out.reserve(codes.size());
    for (unsigned code : codes)
        appendByte(out, code);
    return out;
}

std::uint8_t checksum(std::string_view bytes) noexcept
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    // Only the low byte is kept: 0xFF plus 0x02 sums to 0x101 and yields 0x01.
    return static_cast<std::uint8_t>(sum & 0xFFu);
}

namespace {
std::string hexOf(std::string_view bytes, const char* digits, bool spaced)
{
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (spaced && i > 0)
            out.push_back(' ');
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The high nibble picks the first digit and the low nibble the second, so 0xA7 gives "a7"
        // or "A7".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}
} // namespace

std::string toHex(std::string_view bytes)
{
    return hexOf(bytes, "0123456789abcdef", false);
}

std::string toSpacedHex(std::string_view bytes)
{
    return hexOf(bytes, "0123456789ABCDEF", true);
}

} // namespace riveruz
