// riveruz-cli render in every script: Chinese words are drawn in the fallback face, each its
// own bitmap, while Latin texts keep the exact bitmaps they always had.
#include "support/SharedData.h"
#include "support/TempDir.h"

#include <QImage>
#include <QProcess>
#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct RenderFixture : ::testing::Test
{
    test::TempDir dir;

    fs::path render(const std::string& text, int size, const QStringList& style = {})
    {
        // The counter is shared by every fixture in the process, so each call writes a new name
        // (r1.bmp, r2.bmp, ...) and a later render never overwrites an earlier one.
        static int n = 0;
        const fs::path out = dir.path() / ("r" + std::to_string(++n) + ".bmp");
        QProcess p;
        QStringList args = {"--folder",
                            QString::fromStdString(dir.path().string()),
                            "render",
                            "--text",
                            QString::fromStdString(text),
                            "--size",
                            QString::number(size),
                            "--output",
                            QString::fromStdString(out.string())};
        // Style flags such as --bold go after the required arguments.
        args += style;
        p.start(RIVERUZ_CLI_EXE, args);
        p.waitForFinished(60000);
        // A failed run only records a failure; the path is still returned, and reading a missing
        // file gives an empty string, so the comparison that follows also fails.
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return out;
    }
};

TEST_F(RenderFixture, LatinTextsKeepTheirBitmaps)
{
    // Drawn by the rasterizer before it learnt fallback faces.
    const fs::path fixtures = test::testDataDir() / "render";
    // Accented letters, digits, punctuation, and letters with ascenders and descenders.
    const std::string text = "Caf\xC3\xA9 ouvert, Qualit\xC3\xA4t 24/7 WMjgy";
    for (const int size : {8, 9, 10, 12, 16}) {
        SCOPED_TRACE(size);
        // Compared byte for byte, header included, with the stored BMP of the same size.
        EXPECT_EQ(bytesOf(render(text, size)),
                  bytesOf(fixtures / ("latin-" + std::to_string(size) + ".bmp")));
    }
    EXPECT_EQ(bytesOf(render("Soldes -50% !", 12, {"--bold", "--italic", "--underline"})),
              bytesOf(fixtures / "latin-12-biu.bmp"));
}

TEST_F(RenderFixture, ChineseWordsAreDrawnEachInItsOwnBitmap)
{
    const std::string welcome = "\xE6\xAC\xA2\xE8\xBF\x8E"; // 欢迎
    const std::string visit = "\xE5\x85\x89\xE4\xB8\xB4";   // 光临
    for (const int size : {8, 9, 12, 16}) {
        SCOPED_TRACE(size);
        const std::string a = bytesOf(render(welcome, size));
        const std::string b = bytesOf(render(visit, size));
        EXPECT_NE(a, b);
        for (const std::string* bmp : {&a, &b}) {
            QImage image;
            ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bmp->data()),
                                           static_cast<int>(bmp->size())));
            // Every requested size, 8 included, gives a bitmap 16 dots high.
            ASSERT_EQ(image.height(), 16);
            int middle = 0;
            int lit = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb dot = image.pixel(x, y);
                    // A dot is either off (black) or on (pure red); the red channel alone decides
                    // which.
                    EXPECT_TRUE(dot == qRgb(0, 0, 0) || dot == qRgb(255, 0, 0));
                    const bool on = qRed(dot) == 255;
                    lit += on;
                    // Rows 5 to 10 are the six middle rows of the 16.
                    middle += on && y >= 5 && y <= 10;
                }
            }
            // Two ideographs: many dots, a good part of them in the middle rows.
            EXPECT_GT(lit, 30);
            // Lit dots must reach the middle rows, not sit only at the top or bottom edge.
            EXPECT_GT(middle, 12);
        }
    }
}

} // namespace
} // namespace riveruz
