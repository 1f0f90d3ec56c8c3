// riveruz-clips: writes the preview's clip library, one GIF per clip the preview can ask for,
// under the folder given (normally the "video" folder beside the programs).
#include "ClipArt.h"
#include "GifFile.h"
#include "core/editor/PreviewClips.h"

#include <cstdio>
#include <system_error>

int main(int argc, char** argv)
{
    using namespace riveruz;
    if (argc != 2) {
        std::fprintf(stderr, "usage: riveruz-clips <video folder>\n");
        return 2;
    }
    const std::filesystem::path videoDir = argv[1];
    GifAnimation gif;
    gif.width = kScreenSize;
    gif.height = kScreenSize;
    gif.palette = {{0, 0, 0}, {48, 0, 0}, {255, 0, 0}, {0, 0, 0}};
    int written = 0;
    for (const LibraryClip& clip : previewLibrary()) {
        const auto path = gifPathFor(clipPathUnder(videoDir, clip.clip));
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        gif.frames.clear();
        for (const DotImage& frame : clipFrames(clip))
            gif.frames.push_back(screenOf(frame));
        std::string error;
        if (!writeGif(path, gif, &error)) {
            std::fprintf(stderr, "riveruz-clips: %s\n", error.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("riveruz-clips: %d clips in %s\n", written, videoDir.string().c_str());
    return 0;
}
