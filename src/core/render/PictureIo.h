// Reading and writing picture files. The Qt adapter reads any BMP depth and JPEG and writes
// Windows BMP; tests use an in-memory fake.
#pragma once

#include "core/render/DotImage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace riveruz {

enum class BmpDepth
{
    FourBit,       // 16-colour palette: the Texte bitmap
    TwentyFourBit, // the "_12.bmp" companion and the Text2 bitmap
};

class PictureIo
{
public:
    virtual ~PictureIo() = default;
    // Loads a picture; on failure returns nullopt and sets *error to a sentence for the user.
    virtual std::optional<DotImage> load(const std::filesystem::path& path, std::string* error) = 0;
    // Writes a BMP atomically: a failure leaves any previous file of that name as it was.
    virtual bool save(const DotImage& image, const std::filesystem::path& path, BmpDepth depth,
                      std::string* error) = 0;
};

} // namespace riveruz
