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

PreviewPlayback* attachPreview(Ui::Ttpform& ui, ProgramEditor& editor,
                               const std::filesystem::path& programFolder, QObject* window);

} // namespace riveruz
