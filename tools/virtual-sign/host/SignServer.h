// The serving loop: waits on the line with poll() (no busy waiting), hands what arrives to
// the virtual sign, and writes each answer as soon as the record is complete, or later when
// a fault says so.
//
// Pacing (--pace-baud): the bytes are taken off the line no faster than a line of that
// speed delivers them (10 bits a byte: 1.04 ms at 9600 baud), and an answer reaches the
// editor one byte-time after the record's last byte, as on a real line.
//
// A record left unfinished for kIdleGapMs is given up (VirtualSign::lineIdle); the editor
// writes every record in one go, so a real record never pauses that long.
//
// A dropped line (--drop-after): after the answer that triggers it the loop waits until the
// editor has read that answer (at most kHangUpGraceMs) and returns LineDropped; main() then
// closes the line and ends, which the editor sees as a line that hung up and a device that
// no longer opens. This is what unplugging a sign does, and a virtual sign that went on
// running with no line would only mislead port discovery.
//
// A TCP listener (--listen) serves beside the line: one client at a time, raw bytes into the
// same sign, and each answer goes back the way its record came. A client that hangs up only
// ends its connection; a dropped line drops the client with the process.
#pragma once

#include "RecordLog.h"
#include "SignLine.h"
#include "TcpListener.h"
#include "engine/FaultPolicy.h"
#include "engine/VirtualSign.h"

#include <functional>
#include <string>

namespace riveruz::sign {

inline constexpr int kIdleGapMs = 250;
inline constexpr int kHangUpGraceMs = 500;

enum class ServeEnd
{
    Stopped,
    LineDropped,
    LineFailed
};

class SignServer
{
public:
    SignServer(SignLine& line, VirtualSign& sign, FaultPolicy& faults);

    void setLog(RecordLog* log) { m_log = log; }
    void setPaceBaud(int baud) { m_paceBaud = baud; }
    void setListener(const TcpListener* listener) { m_listener = listener; }
    // Called after "Startdisplay" has been taken.
    void setUploadCompleted(std::function<void()> callback)
    {
        m_uploadCompleted = std::move(callback);
    }

    // Called for every record taken, on the serving thread, after the log line: the record
    // and the answer planned for it (null when none was owed).
    using RecordTaken = std::function<void(const ReceivedRecord&, const AnswerPlan*)>;
    void setRecordTaken(RecordTaken callback) { m_recordTaken = std::move(callback); }

    // Serves until stopFd becomes readable, the line is dropped or the line fails.
    ServeEnd run(int stopFd);
    const std::string& errorString() const { return m_error; }

private:
    struct Impl;
    SignLine& m_line;
    VirtualSign& m_sign;
    FaultPolicy& m_faults;
    RecordLog* m_log = nullptr;
    int m_paceBaud = 0;
    const TcpListener* m_listener = nullptr;
    std::function<void()> m_uploadCompleted;
    RecordTaken m_recordTaken;
    std::string m_error;
};

} // namespace riveruz::sign
