// The command line of riveruz-sign.
#pragma once

#include "engine/FaultPolicy.h"

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace riveruz::sign {

struct SignOptions
{
    std::string device;                // empty: a new pseudo-terminal
    std::vector<ByteString> addresses; // empty: every address
    std::string logPath;               // empty: no log; "-": standard output
    std::string dumpDir;               // empty: no dump
    FaultOptions faults;
    int paceBaud = 0; // 0: as fast as the line allows
    // --listen HOST:PORT: also serve raw bytes over TCP on this address literal (port 0: the
    // system picks one); empty host: no listener.
    std::string listenHost;
    int listenPort = 0;
    // --window: show the sign's LED matrix and the records in a window.
    bool window = false;
    std::optional<int> signLength;  // --length 3..23; unset: the settings file's value
    std::optional<int> styleHeight; // --height 12 or 16; unset: the settings file's value
    std::string framesDir;          // --dump-frames: PNG frames of the window's matrix
};

struct ParsedOptions
{
    std::optional<SignOptions> options; // set when the sign is to run
    std::string message;                // help or version text, or the error
    bool isError = false;
};

// arguments[0] is the program name.
ParsedOptions parseSignOptions(const QStringList& arguments, const std::string& version);

} // namespace riveruz::sign
