// Turning a dot image into the bytes the sign receives.
//
// The image is read in 16-row bands; each band in groups of 8 columns; each group as 16
// bytes, one per row, the leftmost dot in bit 7. A dot is lit when its red component is 160
// or more (green and blue are ignored). The string is cut into parts of 96 bytes, 48 columns
// of one band; the number of parts is the width divided by 48, so an image without a whole
// 16-row band still sends its (empty) parts.
#pragma once

#include "core/base/Bytes.h"
#include "core/render/DotImage.h"

#include <string_view>

namespace riveruz {

ByteString pictureBytes(const DotImage& image);

// Width div 48.
int picturePartCount(const DotImage& image);

// Part j: the 96 bytes from 96j, shorter or empty past the end of the string.
std::string_view picturePart(std::string_view bytes, int j);

} // namespace riveruz
