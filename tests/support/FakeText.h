// Fakes for the text bitmap tests: a rasteriser with fixed advances and an in-memory
// picture store that can refuse a path.
#pragma once

#include "core/render/PictureIo.h"
#include "core/render/TextCharacters.h"
#include "core/render/TextRasterizer.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace riveruz::test {

// Every character advances by its entry in `advances`, else by the point size; a line is
// `heights[pointSize]` high, else pointSize + 2. Drawing lights one dot column per
// character, at its start, from y down through the line height.
class FakeTextRasterizer : public TextRasterizer
{
public:
    std::map<char32_t, int> advances;
    std::map<int, int> heights;
    int widthCalls = 0;

    int advance(char32_t c, const FontSpec& font) const
    {
        const auto it = advances.find(c);
        return it != advances.end() ? it->second : font.pointSize;
    }
    int textWidth(const std::string& text, const FontSpec& font) override
    {
        ++widthCalls;
        int w = 0;
        for (char32_t c : textCharacters(text))
            w += advance(c, font);
        return w;
    }
    int textHeight(const FontSpec& font) override
    {
        const auto it = heights.find(font.pointSize);
        return it != heights.end() ? it->second : font.pointSize + 2;
    }
    void draw(DotImage& image, int x, int y, const std::string& text, const FontSpec& font) override
    {
        for (char32_t c : textCharacters(text)) {
            for (int row = y; row < y + textHeight(font); ++row)
                image.set(x, row, kLitDot);
            x += advance(c, font);
        }
    }
};

class FakePictureIo : public PictureIo
{
public:
    struct Saved
    {
        DotImage image;
        BmpDepth depth;
    };
    std::map<std::string, Saved> files;
    std::set<std::string> refused;  // paths whose save fails
    std::vector<std::string> order; // paths in the order they were saved

    std::optional<DotImage> load(const std::filesystem::path& path, std::string* error) override
    {
        const auto it = files.find(path.string());
        if (it == files.end()) {
            *error = "no such file";
            return std::nullopt;
        }
        return it->second.image;
    }
    bool save(const DotImage& image, const std::filesystem::path& path, BmpDepth depth,
              std::string* error) override
    {
        if (refused.count(path.string()) != 0) {
            *error = "The folder is read-only.";
            return false;
        }
        files[path.string()] = {image, depth};
        order.push_back(path.string());
        return true;
    }
};

} // namespace riveruz::test
