// A picture as the editor handles it: width x height dots of 8-bit RGB, top row first.
// Text bitmaps hold only pure red (lit) and black (dark); pictures chosen by the user may
// hold any colour, and the upload reads a dot as lit when its red is 160 or more.
#pragma once

#include <cstdint>
#include <vector>

namespace riveruz {

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kLitDot{255, 0, 0};
inline constexpr Rgb kDarkDot{0, 0, 0};

class DotImage
{
public:
    DotImage() = default;
    DotImage(int width, int height, Rgb fill = kDarkDot)
        : m_width(width < 0 ? 0 : width), m_height(height < 0 ? 0 : height),
          m_dots(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill)
    {
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Rgb at(int x, int y) const { return m_dots[index(x, y)]; }
    void set(int x, int y, Rgb c)
    {
        if (contains(x, y))
            m_dots[index(x, y)] = c;
    }
    void fill(Rgb c) { m_dots.assign(m_dots.size(), c); }
    bool operator==(const DotImage&) const = default;

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_dots;
};

} // namespace riveruz
