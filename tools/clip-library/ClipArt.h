// The pictures of the preview clips, drawn with the sign's own 5x7 font on a strip of
// 64 x 16 dots, and the strip as it looks on the 192 x 192 preview screen.
#pragma once

#include "core/editor/PreviewLibrary.h"
#include "core/render/DotImage.h"

#include <cstdint>
#include <vector>

namespace riveruz {

inline constexpr int kStripColumns = 64;
inline constexpr int kStripRows = 16;
inline constexpr int kScreenSize = 192;

// The frames of one clip, as sign dots.
std::vector<DotImage> clipFrames(const LibraryClip& clip);

// A strip of dots as palette indices of the 192 x 192 screen: 0 black, 1 an unlit LED,
// 2 a lit LED.
std::vector<std::uint8_t> screenOf(const DotImage& strip);

} // namespace riveruz
