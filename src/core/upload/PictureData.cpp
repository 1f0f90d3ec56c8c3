/*
 * Packs a dot image into the bit layout the sign reads and slices it into 96-byte parts:
 * pictureBytes builds the whole string, picturePartCount says how many parts planItemRecords asks
 * for, and picturePart cuts one.
 */
#include "core/upload/PictureData.h"

#include "core/upload/ItemRecordLayout.h"

namespace riveruz {

ByteString pictureBytes(const DotImage& image)
{
    // Integer division drops partial bands and column groups: a 50 by 20 image gives 6 groups in 1
    // band, and its last 2 columns and 4 rows are never sent.
    const int bands = image.height() / itemrecord::kBandRows;
    const int groups = image.width() / 8;
    ByteString out;
    out.reserve(static_cast<std::size_t>(bands) * static_cast<std::size_t>(groups) * 16u);
    for (int b = 0; b < bands; ++b) {
        for (int g = 0; g < groups; ++g) {
            for (int r = 0; r < itemrecord::kBandRows; ++r) {
                const int y = b * itemrecord::kBandRows + r;
                unsigned byte = 0;
                for (int k = 0; k < 8; ++k) {
                    if (image.at(8 * g + k, y).r >= itemrecord::kLitRedThreshold)
                        byte |= 0x80u >> k;
                }
                appendByte(out, byte);
            }
        }
    }
    return out;
}

int picturePartCount(const DotImage& image)
{
    return image.width() / itemrecord::kPartColumns;
}

std::string_view picturePart(std::string_view bytes, int j)
{
    const std::size_t start = static_cast<std::size_t>(j) * itemrecord::kPartBytes;
    // A part past the end comes back empty, so a picture with no whole band still yields its
    // parts, each with empty data.
    if (j < 0 || start >= bytes.size())
        return {};
    return bytes.substr(start, itemrecord::kPartBytes);
}

} // namespace riveruz
