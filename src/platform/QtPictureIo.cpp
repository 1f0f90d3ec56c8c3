/*
 * Turns dot images into Windows BMP bytes and writes them to disk, and reads picture files through
 * loadPictureWithQt. save runs encodeBmp, which renders the image with toQImage, has Qt's BMP
 * writer encode it into memory, then reads the bit count back from the header and rejects any
 * depth other than the one asked for. Only bytes that pass this check reach the file store. Each
 * failure is reported through the optional error string together with an empty or false result.
 */
#include "platform/QtPictureIo.h"

#include "core/base/FileStore.h"
#include "platform/QtPictureLoader.h"

#include <QBuffer>
#include <QImageWriter>
#include <array>
#include <limits>

namespace riveruz {
namespace {

// The 16 colours of a Windows 4-bit bitmap, in palette order.
constexpr std::array<Rgb, 16> kWindowsPalette = {{{0, 0, 0},
                                                  {128, 0, 0},
                                                  {0, 128, 0},
                                                  {128, 128, 0},
                                                  {0, 0, 128},
                                                  {128, 0, 128},
                                                  {0, 128, 128},
                                                  {192, 192, 192},
                                                  {128, 128, 128},
                                                  {255, 0, 0},
                                                  {0, 255, 0},
                                                  {255, 255, 0},
                                                  {0, 0, 255},
                                                  {255, 0, 255},
                                                  {0, 255, 255},
                                                  {255, 255, 255}}};

// Picks the nearest palette entry by squared RGB distance; the strict comparison keeps the lowest
// index on a tie. For {200, 0, 0} the distance to entry 9 {255, 0, 0} is 3025 and to entry 1 {128,
// 0, 0} is 5184, so 9 wins.
int paletteIndex(Rgb c)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(kWindowsPalette.size()); ++i) {
        const Rgb p = kWindowsPalette[static_cast<std::size_t>(i)];
        const int dr = c.r - p.r, dg = c.g - p.g, db = c.b - p.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QString qPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A null error pointer means the caller wants no text; the failure still shows in the return
// value.
void setError(std::string* error, const QString& text)
{
    if (error != nullptr)
        *error = text.toStdString();
}

// Bits per dot in a BMP's info header (offset 28).
int bmpBitCount(const QByteArray& bytes)
{
    // At least 30 bytes are needed to read offsets 28 and 29; a short or non-BM buffer gives 0,
    // which never equals a wanted depth.
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return 0;
    return static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8);
}

} // namespace

QImage QtPictureIo::toQImage(const DotImage& image, BmpDepth depth)
{
    if (depth == BmpDepth::FourBit) {
        QImage q(image.width(), image.height(), QImage::Format_Indexed8);
        QList<QRgb> colours;
        for (Rgb c : kWindowsPalette)
            colours.append(qRgb(c.r, c.g, c.b));
        q.setColorTable(colours);
        // The two dot colours are looked up once; any other colour searches the palette for each
        // dot.
        const int red = paletteIndex(kLitDot);
        const int black = paletteIndex(kDarkDot);
        for (int y = 0; y < image.height(); ++y) {
            uchar* line = q.scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                const Rgb c = image.at(x, y);
                const int index = c == kLitDot ? red : c == kDarkDot ? black : paletteIndex(c);
                line[x] = static_cast<uchar>(index);
            }
        }
        return q;
    }
    QImage q(image.width(), image.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.at(x, y);
            line[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return q;
}

QByteArray QtPictureIo::encodeBmp(const DotImage& image, BmpDepth depth, std::string* error)
{
    // Checked before Qt is called, so an empty picture gets its own message rather than the
    // writer's.
    if (image.width() == 0 || image.height() == 0) {
        setError(error, QStringLiteral("An empty picture cannot be written as a bitmap."));
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(toQImage(image, depth))) {
        setError(error,
                 QStringLiteral("The bitmap could not be encoded: %1").arg(writer.errorString()));
        return {};
    }
    const int wanted = depth == BmpDepth::FourBit ? 4 : 24;
    // bmpBitCount is called again for the message, so a buffer too short to carry a header reports
    // 0 bits.
    if (bmpBitCount(bytes) != wanted) {
        setError(error, QStringLiteral("The bitmap came out with %1 bits per dot instead of %2.")
                            .arg(bmpBitCount(bytes))
                            .arg(wanted));
        return {};
    }
    return bytes;
}

std::optional<DotImage> QtPictureIo::load(const std::filesystem::path& path, std::string* error)
{
    return loadPictureWithQt(path.string(), error);
}

bool QtPictureIo::save(const DotImage& image, const std::filesystem::path& path, BmpDepth depth,
                       std::string* error)
{
    const QByteArray bytes = encodeBmp(image, depth, error);
    // encodeBmp returns empty only on failure and has already set the error, so nothing is added
    // here.
    if (bytes.isEmpty())
        return false;
    const FileWriteResult written = DiskFileStore().replace(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok) {
        setError(error, QStringLiteral("\"%1\" could not be written: %2.")
                            .arg(qPath(path), QString::fromStdString(written.error)));
        return false;
    }
    return true;
}

} // namespace riveruz
