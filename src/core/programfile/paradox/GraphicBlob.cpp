/*
 * Adds or removes the 8-byte graphic header around a BMP, so graphicImage returns exactly the
 * bytes that wrapGraphic was given.
 */
#include "core/programfile/paradox/GraphicBlob.h"

#include "core/programfile/paradox/ParadoxBytes.h"

#include <cstdint>

namespace riveruz::paradox {

namespace {
constexpr std::size_t kGraphicHeaderSize = 8;
}

std::string wrapGraphic(std::string_view bmp)
{
    std::string blob(kGraphicHeaderSize, '\0');
    bytes::put16le(blob, 0, 1);      // count
    bytes::put16le(blob, 2, 0x0100); // type
    bytes::put32le(blob, 4, static_cast<std::uint32_t>(bmp.size()));
    blob.append(bmp);
    return blob;
}

std::string_view graphicImage(std::string_view blob)
{
    // All three fields must match. For example, a 1000-byte BMP is wrapped into 1008 bytes
    // recording length 1000; any mismatch returns the BLOB whole.
    if (blob.size() >= kGraphicHeaderSize && bytes::u16le(blob, 0) == 1 &&
        bytes::u16le(blob, 2) == 0x0100 &&
        bytes::u32le(blob, 4) == blob.size() - kGraphicHeaderSize)
        return blob.substr(kGraphicHeaderSize);
    return blob;
}

} // namespace riveruz::paradox
