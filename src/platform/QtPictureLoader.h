// Loads a picture file into dots with Qt's image readers (BMP of any depth, JPEG).
#pragma once

#include "core/render/DotImage.h"

#include <optional>
#include <string>

namespace riveruz {

std::optional<DotImage> loadPictureWithQt(const std::string& path, std::string* error);

} // namespace riveruz
