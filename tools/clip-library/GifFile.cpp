/*
 * Writes a GifAnimation to a GIF89 file through giflib's encoder. It writes a screen descriptor
 * with the palette, an application extension that makes the animation loop, and then, for each
 * frame, a graphics-control extension, a full-screen image descriptor and one EGifPutLine per row.
 * GifCloser closes the handle on every early return. The success path closes the handle itself to
 * read the close status, then clears closer.file so the destructor does not close it again.
 * Messages go into *error only when error is non-null.
 */
#include "GifFile.h"

#include <gif_lib.h>

namespace riveruz {
namespace {

// Holds the open giflib handle so that each return before the final close still closes the file; a
// null handle is left alone.
struct GifCloser
{
    GifFileType* file;
    ~GifCloser()
    {
        if (file)
            EGifCloseFile(file, nullptr);
    }
};

// Turns a giflib status into a failure flag: GIF_OK gives false and leaves *error untouched,
// anything else gives true and stores `what` when error is given.
bool failed(int code, std::string* error, const char* what)
{
    if (code == GIF_OK)
        return false;
    if (error)
        *error = what;
    return true;
}

} // namespace

bool writeGif(const std::filesystem::path& path, const GifAnimation& gif, std::string* error)
{
    int status = 0;
    GifCloser closer{EGifOpenFileName(path.c_str(), false, &status)};
    if (!closer.file) {
        if (error)
            *error = std::string("cannot create ") + path.string() + ": " + GifErrorString(status);
        return false;
    }
    GifFileType* file = closer.file;
    std::vector<GifColorType> colours;
    for (const GifColour& c : gif.palette)
        colours.push_back({c.r, c.g, c.b});
    // giflib returns null here when the colour count is not a power of two, for example for 3
    // colours, which is what the message below reports.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    if (!map) {
        if (error)
            *error = "palette size is not a power of two";
        return false;
    }
    // Asks for the GIF89 header, which the extension blocks written below belong to.
    EGifSetGifVersion(file, true);
    const int screen = EGifPutScreenDesc(file, gif.width, gif.height, 8, 0, map);
    // The map is released before the result is checked, so it is freed on the failure path too.
    GifFreeMapObject(map);
    if (failed(screen, error, "cannot write the screen descriptor"))
        return false;
    // Loop for ever (the NETSCAPE2.0 application extension).
    unsigned char loop[] = {1, 0, 0};
    if (failed(EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE), error, "extension") ||
        failed(EGifPutExtensionBlock(file, 11, "NETSCAPE2.0"), error, "extension") ||
        failed(EGifPutExtensionBlock(file, 3, loop), error, "extension") ||
        failed(EGifPutExtensionTrailer(file), error, "extension"))
        return false;
    for (const auto& frame : gif.frames) {
        // Each frame covers the whole screen with no transparent colour, so every frame fully
        // replaces the one before whatever the disposal mode; all frames share one delay.
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = gif.delayCentiseconds;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        if (failed(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, block), error, "frame") ||
            failed(EGifPutImageDesc(file, 0, 0, gif.width, gif.height, false, nullptr), error,
                   "frame"))
            return false;
        // Frames are read as width*height indices, row y starting at y*width; with width 64, row 2
        // starts at index 128. EGifPutLine takes a non-const pointer, hence the const_cast.
        for (int y = 0; y < gif.height; ++y) {
            auto* row = const_cast<GifPixelType*>(
                frame.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(gif.width));
            if (failed(EGifPutLine(file, row, gif.width), error, "cannot write a frame"))
                return false;
        }
    }
    // This call writes the trailer; closer.file is cleared afterwards so the destructor does not
    // close the handle a second time.
    const int closed = EGifCloseFile(file, &status);
    closer.file = nullptr;
    if (closed != GIF_OK) {
        if (error)
            *error = std::string("cannot finish ") + path.string() + ": " + GifErrorString(status);
        return false;
    }
    return true;
}

} // namespace riveruz
