// Writing an animated GIF of fixed-palette frames with giflib.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace riveruz {

struct GifColour
{
    std::uint8_t r, g, b;
};

// Frames of width x height palette indices, top row first, shown in a loop.
struct GifAnimation
{
    int width = 0;
    int height = 0;
    std::vector<GifColour> palette; // 2, 4, 8, ... 256 entries
    std::vector<std::vector<std::uint8_t>> frames;
    int delayCentiseconds = 10;
};

// Writes the file; false with *error on failure.
bool writeGif(const std::filesystem::path& path, const GifAnimation& gif, std::string* error);

} // namespace riveruz
