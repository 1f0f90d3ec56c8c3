/*
 * Builds the two preview objects of the main window and connects the window's controls to them.
 * Both read the current item through a lambda over the editor at each call, so neither holds an
 * item of its own. videoDirFor picks the clip folder by checking candidate directories in a fixed
 * order.
 */
#include "gui/preview/PreviewWiring.h"

#include "core/base/Utf8Path.h"
#include "core/editor/EditorSession.h"
#include "core/editor/ProgramEditor.h"
#include "core/settings/ProgramFolder.h"
#include "gui/editor/PropertyPanel.h"
#include "gui/preview/PreviewPlayback.h"
#include "gui/preview/SignViewPlayback.h"
#include "platform/SystemClock.h"
#include "ui_Ttpform.h"

#include <QCoreApplication>

namespace riveruz {

std::filesystem::path videoDirFor(const std::filesystem::path& programFolder)
{
    // The error code keeps is_directory from throwing, so a path that cannot be read simply counts
    // as absent.
    std::error_code ec;
    const auto own = ProgramFolder::at(programFolder).videoDir();
    if (std::filesystem::is_directory(own, ec))
        return own;
    const auto beside = pathFromUtf8(QCoreApplication::applicationDirPath().toStdString());
    if (std::filesystem::is_directory(beside / "video", ec))
        return beside / "video";
    // The last fallback is returned without being checked. For example, for an executable in
    // /usr/bin this gives /usr/share/riveruz/video.
    return beside.parent_path() / "share" / "riveruz" / "video";
}

PreviewPlayback* attachPreview(Ui::Ttpform& ui, ProgramEditor& editor,
                               const std::filesystem::path& videoDir, QObject* window)
{
    auto* preview = new PreviewPlayback(
        *ui.ShockwaveFlash1, videoDir,
        [&editor]() -> const ProgramItem* { return editor.currentItem(); }, window);
    QObject::connect(ui.lst2, &QListWidget::itemClicked, preview,
                     [preview] { preview->effectChanged(); });
    QObject::connect(ui.inTb, &QSlider::valueChanged, preview,
                     [preview] { preview->barsChanged(); });
    QObject::connect(ui.stoptb, &QSlider::valueChanged, preview,
                     [preview] { preview->barsChanged(); });
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(ui.rg1_0), static_cast<QAbstractButton*>(ui.rg1_1),
          static_cast<QAbstractButton*>(ui.chk1)})
        QObject::connect(button, &QAbstractButton::toggled, preview, [preview](bool on) {
            // Only a button that turns on restarts the preview; turning a button off does nothing.
            if (on)
                preview->itemChanged();
        });
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(ui.Button7), static_cast<QAbstractButton*>(ui.Button8),
          static_cast<QAbstractButton*>(ui.Button9)})
        QObject::connect(button, &QAbstractButton::clicked, preview,
                         [preview] { preview->itemChanged(); });
    // currentIndexChanged also fires when the list is filled or cleared in code, and that restarts
    // the preview as well.
    QObject::connect(ui.cbb1, &QComboBox::currentIndexChanged, preview,
                     [preview] { preview->itemChanged(); });
    return preview;
}

SignViewPlayback* attachSignView(Ui::Ttpform& ui, ProgramEditor& editor, EditorSession& session,
                                 PropertyPanel& panel, PictureIo& pictures, QObject* window)
{
    auto* view = new SignViewPlayback(
        *ui.signView, ui.lblSignSize,
        [&editor]() -> const ProgramItem* { return editor.currentItem(); },
        [&session] { return session.hardware.geometry(); }, pictures,
        std::make_shared<SystemClock>(), window);
    // The sign view is redrawn after the panel has applied a view and on every move of the speed
    // bar; the pause bar is not connected to it.
    QObject::connect(&panel, &PropertyPanel::viewApplied, view, &SignViewPlayback::refresh);
    QObject::connect(ui.inTb, &QSlider::valueChanged, view, &SignViewPlayback::refresh);
    return view;
}

} // namespace riveruz
