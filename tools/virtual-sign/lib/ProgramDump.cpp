/*
 * Writes the state of every served sign into a folder. Each picture item becomes a PNG converted
 * dot by dot, then one program.json lists every sign in its JSON form with an "address" field,
 * naming the pictures by file name. Every file goes through saveWhole(), which fills a QSaveFile
 * and commits only when filling succeeded, so a failure leaves the previous file in place. The
 * first failure stops the dump and is reported into error.
 */
#include "ProgramDump.h"

#include "SignJson.h"

#include <QImage>
#include <QSaveFile>

namespace riveruz::sign {

namespace {

QImage toQImage(const DotImage& dots)
{
    // One pixel per dot with no scaling: a 96 by 16 dot picture gives a 96 by 16 pixel PNG.
    QImage image(dots.width(), dots.height(), QImage::Format_RGB888);
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x) {
            const Rgb c = dots.at(x, y);
            image.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return image;
}

bool saveWhole(const std::filesystem::path& path, const std::function<bool(QSaveFile&)>& fill,
               std::string* error)
{
    QSaveFile file(QString::fromStdString(path.string()));
    // commit() runs only after open and fill both succeed; an uncommitted QSaveFile is discarded,
    // so a half-written file never replaces the old one.
    if (file.open(QIODevice::WriteOnly) && fill(file) && file.commit())
        return true;
    if (error)
        *error = "cannot write " + path.string() + ": " + file.errorString().toStdString();
    return false;
}

} // namespace

std::string pictureFileName(std::string_view address, const ReceivedItem& item)
{
    std::string name;
    // Example: address "01:A" with sequence 3 gives "01_A-item3.png".
    for (const char c : address) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        name.push_back(plain ? c : '_');
    }
    return name + "-item" + std::to_string(item.fields.sequence) + ".png";
}

bool writeProgramDump(const std::filesystem::path& dir, const VirtualSign& sign, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error)
            *error = "cannot create the dump folder " + dir.string() + ": " + ec.message();
        return false;
    }
    // Pictures are saved before the JSON, so program.json, written last, only names files already
    // on disk.
    Json signs = Json::array();
    for (const auto& [address, state] : sign.signs()) {
        for (const ReceivedItem& item : state.program()) {
            if (!item.isPicture())
                continue;
            const QImage image = toQImage(item.picture);
            if (!saveWhole(
                    dir / pictureFileName(address, item),
                    [&](QSaveFile& f) { return image.save(&f, "PNG"); }, error))
                return false;
        }
        // The callback hands toJson the same file name the PNG was saved under, so the JSON links
        // match the files.
        Json j = toJson(
            state, [&address](const ReceivedItem& item) { return pictureFileName(address, item); });
        // Addresses are held as Latin-1 bytes and converted, since JSON text must be UTF-8.
        j["address"] = latin1ToUtf8(address);
        signs.push_back(j);
    }
    // Indent 2; ensure_ascii false keeps non-ASCII characters as UTF-8, and the replace handler
    // substitutes invalid UTF-8 instead of throwing.
    const std::string text = Json{{"signs", signs}}.dump(
                                 2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                             "\n";
    return saveWhole(
        dir / "program.json",
        [&](QSaveFile& f) {
            // A short write counts as failure, so the file is not committed.
            return f.write(text.data(), static_cast<qint64>(text.size())) ==
                   static_cast<qint64>(text.size());
        },
        error);
}

} // namespace riveruz::sign
