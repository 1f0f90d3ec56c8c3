/*
 * Exercises QtPictureIo's save and load on real files in a temporary folder. Bitmaps written at 4
 * and 24 bits must read back dot for dot, and their headers must match what ImageMagick's identify
 * reports. Hand-built bitmaps of every depth and compression must read back as the expected 4 x 2
 * dots. A JPEG must be readable, and each failed load or save must name the file in its error. A
 * save that fails because of a read-only folder or a file-size limit must leave the previous
 * bitmap byte for byte, with no extra file beside it.
 */
#include "platform/QtPictureIo.h"
#include "support/TempDir.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace riveruz {
namespace {

using test::TempDir;

// Colours that the tests compare against.
constexpr Rgb kRed{255, 0, 0}, kBlack{0, 0, 0}, kWhite{255, 255, 255}, kBlue{0, 0, 255};

// A 96 x 16 red-on-black pattern that differs in every row and in both halves of each byte.
DotImage pattern(int width = 96)
{
    // Row 0 lights x = 0, 5, 10, and so on. Row 1 lights x = 1, 6, 11, and so on, because 7 + 3 =
    // 10 and 42 + 3 = 45 are multiples of 5. The x == y term adds the diagonal, so no two rows are
    // alike.
    DotImage image(width, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x)
            if ((x * 7 + y * 3) % 5 == 0 || x == y)
                image.set(x, y, kLitDot);
    return image;
}

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file unchanged, so header fields can be picked out by byte offset.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads the little-endian 16-bit bit count at offset 28, which is the 14-byte file header plus the
// info header's size, width, height and planes fields (4 + 4 + 4 + 2).
int bitsPerDot(const std::string& bytes)
{
    return static_cast<unsigned char>(bytes.at(28)) |
           (static_cast<unsigned char>(bytes.at(29)) << 8);
}

TEST(QtPictureIo, FourBitBitmapRoundTripsDotForDot)
{
    TempDir dir;
    QtPictureIo io;
    std::string error;
    const DotImage image = pattern();
    ASSERT_TRUE(io.save(image, dir / "Texte.0.bmp", BmpDepth::FourBit, &error)) << error;
    const std::string bytes = readAll(dir / "Texte.0.bmp");
    // At 4 bits, 96 dots make 48 bytes per row, which is already a multiple of 4, so the expected
    // size has no row padding.
    EXPECT_EQ(bitsPerDot(bytes), 4);
    // 14 file header + 40 info header + 16 palette entries + 16 rows of 48 bytes.
    EXPECT_EQ(bytes.size(), 14u + 40u + 64u + 16u * 48u);
    const auto back = io.load(dir / "Texte.0.bmp", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, image);
}

TEST(QtPictureIo, TwentyFourBitBitmapRoundTripsAnyColour)
{
    TempDir dir;
    QtPictureIo io;
    std::string error;
    DotImage image = pattern(48);
    // Sets a colour that is not in a 16-colour palette, so only a 24-bit round trip can keep it.
    image.set(1, 0, Rgb{12, 200, 77});
    ASSERT_TRUE(io.save(image, dir / "Text2.0.bmp", BmpDepth::TwentyFourBit, &error)) << error;
    EXPECT_EQ(bitsPerDot(readAll(dir / "Text2.0.bmp")), 24);
    const auto back = io.load(dir / "Text2.0.bmp", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, image);
}

TEST(QtPictureIo, ImageMagickAgreesOnSizeAndDepth)
{
    // The test is skipped, not failed, when identify is not on the path.
    const QString identify = QStandardPaths::findExecutable("identify");
    if (identify.isEmpty())
        GTEST_SKIP() << "ImageMagick's identify is not installed (Debian package imagemagick)";
    TempDir dir;
    QtPictureIo io;
    std::string error;
    ASSERT_TRUE(io.save(pattern(96), dir / "four.bmp", BmpDepth::FourBit, &error)) << error;
    ASSERT_TRUE(io.save(pattern(48), dir / "rgb.bmp", BmpDepth::TwentyFourBit, &error)) << error;
    const auto describe = [&](const std::string& name) {
        QProcess p;
        p.start(identify,
                {"-format", "%w %h %z %r", QString::fromStdString((dir / name).string())});
        // If identify does not finish or prints nothing, the returned text is empty and the prefix
        // comparisons below fail.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
    };
    // %z is bits per channel: 4 for a 16-colour palette, 8 for 24-bit colour.
    EXPECT_EQ(describe("four.bmp").substr(0, 21), "96 16 4 PseudoClass s");
    EXPECT_EQ(describe("rgb.bmp").substr(0, 21), "48 16 8 DirectClass s");
}

// A Windows bitmap with a 40-byte info header, assembled field by field.
std::string bmp(int width, int height, int bits, std::uint32_t compression,
                const std::vector<std::uint32_t>& palette, const std::vector<std::uint8_t>& data,
                const std::vector<std::uint32_t>& masks = {})
{
    std::string b;
    // Appends v as n little-endian bytes, the byte order of every bitmap header field.
    const auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The dots start after both headers, the masks and the palette, at 4 bytes each. With the
    // 4-entry palette and no masks this is 14 + 40 + 16 = 70.
    const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * (masks.size() + palette.size()));
    b += "BM";
    put(offset + static_cast<std::uint32_t>(data.size()), 4); // file size
    put(0, 4);                                                // reserved
    put(offset, 4);                                           // offset of the dots
    put(40, 4);                                               // info header size
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4); // negative: rows top first
    put(1, 2);                                  // planes
    put(static_cast<std::uint32_t>(bits), 2);
    put(compression, 4);
    put(static_cast<std::uint32_t>(data.size()), 4);
    put(2835, 4);
    put(2835, 4);
    // The colours-used field equals the palette length, so a 2-entry palette declares 2 colours.
    put(static_cast<std::uint32_t>(palette.size()), 4);
    put(0, 4);
    // The masks come straight after the 40-byte info header and before the palette, in the same
    // order the offset counts them.
    for (std::uint32_t m : masks)
        put(m, 4);
    for (std::uint32_t c : palette)
        put(c, 4); // 0x00RRGGBB is B, G, R, 0 in the file
    b.append(data.begin(), data.end());
    return b;
}

TEST(QtPictureIo, ReadsEveryBitmapDepthAndCompression)
{
    // 4 x 2 dots: top row red, black, white, blue; bottom row blue, white, black, red.
    // Palette entries 0 black, 1 red, 2 white, 3 blue; the file stores the bottom row first.
    DotImage expected(4, 2);
    // The bottom row is the top row reversed.
    const Rgb top[] = {kRed, kBlack, kWhite, kBlue};
    for (int x = 0; x < 4; ++x) {
        expected.set(x, 0, top[x]);
        expected.set(x, 1, top[3 - x]);
    }
    DotImage twoColour(4, 2); // 1 bit: red, black, black, red over black, red, red, black
    for (int x : {0, 3})
        twoColour.set(x, 0, kRed);
    for (int x : {1, 2})
        twoColour.set(x, 1, kRed);

    const std::vector<std::uint32_t> pal = {0x000000, 0xFF0000, 0xFFFFFF, 0x0000FF};
    struct Case
    {
        const char* name;
        std::string file;
        // This is a reference to expected or twoColour, both of which outlive the loop over the
        // cases.
        const DotImage& want;
        int tolerance; // 16-bit colour keeps 5 or 6 bits of each channel
    };
    const Case cases[] = {
        {"1 bit", bmp(4, 2, 1, 0, {0x000000, 0xFF0000}, {0x60, 0, 0, 0, 0x90, 0, 0, 0}), twoColour,
         0},
        {"4 bits", bmp(4, 2, 4, 0, pal, {0x32, 0x01, 0, 0, 0x10, 0x23, 0, 0}), expected, 0},
        {"8 bits", bmp(4, 2, 8, 0, pal, {3, 2, 0, 1, 1, 0, 2, 3}), expected, 0},
        {"16 bits 555",
         bmp(4, 2, 16, 0, {},
             {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x7C, 0x00, 0x7C, 0x00, 0x00, 0xFF, 0x7F,
              0x1F, 0x00}),
         expected, 8},
        {"16 bits 565 bit fields",
         bmp(4, 2, 16, 3, {},
             {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xF8, 0x00, 0xF8, 0x00, 0x00, 0xFF, 0xFF,
              0x1F, 0x00},
             {0xF800, 0x07E0, 0x001F}),
         expected, 8},
        {"24 bits", bmp(4, 2, 24, 0, {}, {255, 0, 0,   255, 255, 255, 0,   0,   0,   0,   0, 255,
                                          0,   0, 255, 0,   0,   0,   255, 255, 255, 255, 0, 0}),
         expected, 0},
        {"24 bits, rows top first",
         bmp(4, -2, 24, 0, {}, {0,   0, 255, 0,   0,   0,   255, 255, 255, 255, 0, 0,
                                255, 0, 0,   255, 255, 255, 0,   0,   0,   0,   0, 255}),
         expected, 0},
        {"32 bits",
         bmp(4, 2, 32, 0, {}, {255, 0, 0,   0, 255, 255, 255, 0, 0,   0,   0,   0, 0,   0, 255, 0,
                               0,   0, 255, 0, 0,   0,   0,   0, 255, 255, 255, 0, 255, 0, 0,   0}),
         expected, 0},
        // Bottom row as an absolute run, top row as encoded runs; end of line, end of bitmap.
        {"RLE8", bmp(4, 2, 8, 1, pal, {0, 4, 3, 2, 0, 1, 0, 0, 1, 1, 1, 0, 1, 2, 1, 3, 0, 0, 0, 1}),
         expected, 0},
        {"RLE4", bmp(4, 2, 4, 2, pal, {0, 4, 0x32, 0x01, 0, 0, 2, 0x10, 2, 0x23, 0, 0, 0, 1}),
         expected, 0},
    };
    TempDir dir;
    QtPictureIo io;
    // Every case is written to the same path, overwriting the previous case's file.
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure with the case name.
        SCOPED_TRACE(c.name);
        const auto path = dir / "case.bmp";
        std::ofstream(path, std::ios::binary) << c.file;
        std::string error;
        const auto got = io.load(path, &error);
        ASSERT_TRUE(got) << error;
        ASSERT_EQ(got->width(), 4);
        ASSERT_EQ(got->height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const Rgb g = got->at(x, y), w = c.want.at(x, y);
                // The absolute channel differences are summed and allowed up to 3 * tolerance.
                // That is 0 for exact cases and 24 for the 16-bit ones.
                EXPECT_LE(std::abs(g.r - w.r) + std::abs(g.g - w.g) + std::abs(g.b - w.b),
                          3 * c.tolerance)
                    << "dot " << x << "," << y;
            }
        }
    }
}

TEST(QtPictureIo, ReadsJpegAndReportsWhatItCannotRead)
{
    TempDir dir;
    QImage jpeg(32, 16, QImage::Format_RGB32);
    jpeg.fill(Qt::black);
    // The left half is black and the right half is red.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            jpeg.setPixel(x, y, qRgb(255, 0, 0));
    ASSERT_TRUE(jpeg.save(QString::fromStdString((dir / "photo.jpg").string()), "JPG", 95));
    QtPictureIo io;
    std::string error;
    const auto got = io.load(dir / "photo.jpg", &error);
    ASSERT_TRUE(got) << error;
    // Dots are sampled away from the x = 16 edge and compared with a 160 threshold, because JPEG
    // is lossy and blurs both level and edge.
    EXPECT_GE(got->at(24, 8).r, 160);
    EXPECT_LT(got->at(4, 8).r, 160);

    // A missing file and a file that starts with "BM" but is not a bitmap both fail, each with an
    // error naming the file.
    EXPECT_FALSE(io.load(dir / "missing.bmp", &error));
    EXPECT_NE(error.find("missing.bmp"), std::string::npos);
    std::ofstream(dir / "broken.bmp", std::ios::binary) << "BM not really a bitmap";
    EXPECT_FALSE(io.load(dir / "broken.bmp", &error));
    EXPECT_NE(error.find("broken.bmp"), std::string::npos);
}

TEST(QtPictureIo, ReadOnlyFolderKeepsThePreviousBitmapAndSaysSo)
{
    TempDir dir;
    QtPictureIo io;
    std::string error;
    const auto path = dir / "Texte.0.bmp";
    ASSERT_TRUE(io.save(pattern(), path, BmpDepth::FourBit, &error)) << error;
    const std::string before = readAll(path);
    // Owner read and search only, so creating or replacing a file in the folder should be refused.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    // Checks whether the process can still write there; if so, the save is not attempted.
    const bool folderWritable = access(dir.path().c_str(), W_OK) == 0;
    bool saved = false;
    if (!folderWritable)
        saved = io.save(DotImage(48, 16), path, BmpDepth::FourBit, &error);
    // Full rights are restored before the skip and the assertions, so the temporary folder can
    // still be removed however the test ends.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (folderWritable)
        GTEST_SKIP() << "running with rights that write into read-only folders";
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("Texte.0.bmp"), std::string::npos) << error;
    EXPECT_TRUE(readAll(path) == before) << "the previous bitmap changed";
}

TEST(QtPictureIo, FullDiskKeepsThePreviousBitmapWhole)
{
    // A file-size limit below the bitmap's size makes the write fail part-way, as a full disk
    // does, whatever the rights the test runs with.
    TempDir dir;
    QtPictureIo io;
    std::string error;
    const auto path = dir / "Text2.0.bmp";
    // At 48 dots wide and 24 bits, each row is 144 bytes, so the file is 54 + 16 * 144 = 2358
    // bytes.
    ASSERT_TRUE(io.save(pattern(48), path, BmpDepth::TwentyFourBit, &error)) << error;
    const std::string before = readAll(path);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored; otherwise a write past the file-size limit would kill the test process
    // instead of failing.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000; // the 24-bit 48 x 16 bitmap has 2358 bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // An all-white image differs from the saved pattern, so any partial overwrite would show in
    // the comparison below.
    const bool saved = io.save(DotImage(48, 16, kWhite), path, BmpDepth::TwentyFourBit, &error);
    // The old limit and signal handler are restored before the assertions, so later tests run
    // unlimited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("Text2.0.bmp"), std::string::npos) << error;
    EXPECT_TRUE(readAll(path) == before) << "the previous bitmap changed";
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace riveruz
