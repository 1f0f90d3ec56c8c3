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
class PropertyPanel;
class PictureIo;
class SignViewPlayback;
struct EditorSession;

// The clips of the program folder, else those beside the executable, else those of the
// installation (<prefix>/share/riveruz/video beside <prefix>/bin).
std::filesystem::path videoDirFor(const std::filesystem::path& programFolder);

PreviewPlayback* attachPreview(Ui::Ttpform& ui, ProgramEditor& editor,
                               const std::filesystem::path& videoDir, QObject* window);

// The sign view under the preview (signView): follows every change the panel shows and the
// speed bar.
SignViewPlayback* attachSignView(Ui::Ttpform& ui, ProgramEditor& editor, EditorSession& session,
                                 PropertyPanel& panel, PictureIo& pictures, QObject* window);

} // namespace riveruz
