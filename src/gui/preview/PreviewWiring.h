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

PreviewPlayback* attachPreview(Ui::Ttpform& ui, ProgramEditor& editor,
                               const std::filesystem::path& programFolder, QObject* window);

// The sign view under the preview (signView): follows every change the panel shows and the
// speed bar.
SignViewPlayback* attachSignView(Ui::Ttpform& ui, ProgramEditor& editor, EditorSession& session,
                                 PropertyPanel& panel, PictureIo& pictures, QObject* window);

} // namespace riveruz
