// File paths and the UTF-8 text the system keeps them in (item fields, settings, messages).
//
// A std::filesystem::path made from a std::string reads the bytes in the local code page on
// Windows, not as UTF-8, so a folder named "Données" would turn into "DonnÃ©es" there. Every
// path that comes from UTF-8 text, and every path that becomes text, goes through these two.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace riveruz {

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace riveruz
