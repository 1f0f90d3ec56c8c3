/*
 * Builds the program dump from the sign's state and turns each picture into PNG bytes in memory.
 * It then hands every file to the file store in one call, so nothing is written unless every
 * picture encoded.
 */
#include "DumpWriter.h"

#include "core/base/FileStore.h"
#include "engine/ProgramDump.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace riveruz::sign {

namespace {

bool encodePng(const DotImage& dots, std::string* bytes)
{
    // Each dot's colour is copied to one pixel, so the PNG has exactly one pixel per dot.
    QImage image(dots.width(), dots.height(), QImage::Format_RGB888);
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x) {
            const Rgb c = dots.at(x, y);
            image.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    bytes->assign(png.constData(), static_cast<std::size_t>(png.size()));
    return true;
}

// Lets callers pass a null error pointer when they need only the result.
bool fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

} // namespace

bool writeProgramDump(const std::filesystem::path& dir, const VirtualSign& sign, std::string* error)
{
    std::error_code ec;
    // An existing folder is not an error; only a failure to create it is.
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return fail(error, "cannot create the dump folder " + dir.string() + ": " + ec.message());

    const ProgramDump dump = programDumpOf(sign);
    std::vector<FileContent> files;
    for (const DumpedPicture& picture : dump.pictures) {
        FileContent file{dir / picture.fileName, {}};
        if (!encodePng(picture.image, &file.bytes))
            return fail(error, "cannot encode " + file.path.string() + " as PNG");
        files.push_back(std::move(file));
    }
    files.push_back({dir / kProgramDumpFile, dump.programJson});
    const FileWriteResult written = DiskFileStore().replaceAll(files);
    if (!written.ok)
        return fail(error, written.error);
    return true;
}

} // namespace riveruz::sign
