// Loads a picture file into dots with Qt's image readers (BMP of any depth, JPEG).
#pragma once

#include <optional>
#include <string>

#include "core/render/DotImage.h"

namespace riveruz {

std::optional<DotImage> loadPictureWithQt(const std::string& path, std::string* error);

} // namespace riveruz
