// The virtual sign's window (riveruz-sign --window): the program the sign received playing
// on a simulated LED matrix of the sign's width, the sign's clock, brightness and working
// hours under it, and the decoded records beside it as they arrive. What plays when is the
// engine's SignPlayer; this window only feeds it and paints its frames, 25 a second.
//
// With a dump folder, every frame that differs from the one before is saved there as a PNG
// of the matrix at 4 pixels a dot (LED (x, y) centred at (4x + 2, 4y + 2)), named
// "frame-NNNNNN-tMS-itemK-iINTENSITY.png" (K the program position from 1, 0 for none), so a
// test can follow what the sign showed.
#pragma once

#include "engine/SignPlayer.h"

#include <QElapsedTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

class QTimer;

namespace Ui {
class TsignWindow;
}

namespace riveruz::sign {

inline constexpr int kFrameMs = 40;
inline constexpr int kDumpPitch = 4;

class TsignWindow : public QWidget
{
    Q_OBJECT
public:
    TsignWindow(int signLength, int styleHeight, const QString& device, QWidget* parent = nullptr);
    ~TsignWindow() override;

    void setDumpFolder(std::filesystem::path folder) { m_dumpFolder = std::move(folder); }
    // The sign's clock starts from this time (the computer's, until the editor sets it).
    void setClock(const LocalDateTime& time);

    // A record was taken off the line (its decoded line for the log).
    void recordTaken(const QString& line);
    // The sign's state after a record that changes what it shows (clock set, brightness,
    // working hours, "Startdisplay"): kind says which.
    void stateChanged(RecordKind kind, const SignState& state);

    std::int64_t nowMs() const { return m_elapsed.elapsed(); }
    const SignPlayer& player() const { return m_player; }

private:
    void showFrame();
    void dump(const SignFrame& frame);

    std::unique_ptr<Ui::TsignWindow> m_ui;
    SignPlayer m_player;
    QElapsedTimer m_elapsed;
    QTimer* m_timer;
    std::filesystem::path m_dumpFolder;
    std::optional<SignFrame> m_lastDumped;
    int m_dumped = 0;
    QString m_lastStatus;
};

} // namespace riveruz::sign
