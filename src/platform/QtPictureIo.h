// Picture files with Qt: reads every BMP Qt's reader decodes (1, 4, 8, 16, 24 and 32 bits,
// RLE4, RLE8, bit-field masks, top-down rows) and JPEG, through loadPictureWithQt; writes
// Windows BMP.
//
// Writing: 4 bits per dot with the 16-colour Windows palette (red is entry 9, black entry 0)
// for the Texte bitmap, 24 bits per dot otherwise. Qt writes an Indexed8 image of at most 16
// colours as a 4-bit BMP and a 32-bit image as a 24-bit BMP; the written header is checked,
// so a Qt that wrote another depth reports an error instead of leaving a wrong file.
// Files are written through the core's file store: into a temporary file beside the target,
// renamed over it only when every byte is written and flushed, so a full disk or a read-only
// folder leaves the previous bitmap as it was.
#pragma once

#include "core/render/PictureIo.h"

#include <QByteArray>
#include <QImage>

namespace riveruz {

class QtPictureIo : public PictureIo
{
public:
    std::optional<DotImage> load(const std::filesystem::path& path, std::string* error) override;
    bool save(const DotImage& image, const std::filesystem::path& path, BmpDepth depth,
              std::string* error) override;

    // The BMP bytes of an image at the given depth; empty with *error set on failure.
    static QByteArray encodeBmp(const DotImage& image, BmpDepth depth, std::string* error);
    static QImage toQImage(const DotImage& image, BmpDepth depth);
};

} // namespace riveruz
