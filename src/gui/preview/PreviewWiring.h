// Connects the preview to the main window: every control that changes how the current item
// plays (effect, Static, size buttons, size list, speed and pause bars) restarts or retimes
// the preview after the property panel has applied the change.
#pragma once

#include <filesystem>

class QObject;

namespace Ui {
class Ttpform;
}

namespace riveruz {

class PreviewPlayback;
class ProgramEditor;

// The clips of the program folder, else those beside the executable, else those of the
// installation (<prefix>/share/riveruz/video beside <prefix>/bin).
std::filesystem::path videoDirFor(const std::filesystem::path& programFolder);

PreviewPlayback* attachPreview(Ui::Ttpform& ui, ProgramEditor& editor,
                               const std::filesystem::path& videoDir, QObject* window);

} // namespace riveruz
