// Graphic BLOBs: the engine stores a picture as an 8-byte header followed by the BMP file.
// Header, little-endian: u16 count = 1, u16 type = 0x0100, u32 length of the BMP that follows.
#pragma once

#include <string>
#include <string_view>

namespace riveruz::paradox {

// The BLOB bytes for a BMP file: the graphic header, then the file.
std::string wrapGraphic(std::string_view bmp);

// The picture inside a graphic BLOB: the bytes after the header when the BLOB carries one
// (count 1, type 0x0100 and a length equal to the rest), else the whole BLOB, as files
// written without the header hold the picture directly.
std::string_view graphicImage(std::string_view blob);

} // namespace riveruz::paradox
