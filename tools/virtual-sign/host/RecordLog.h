// The --log file: one JSON object per line for every record received, written and flushed
// as it happens, so that a test or a user can follow the line while the sign runs.
#pragma once

#include "engine/Json.h"

#include <cstdio>
#include <string>

namespace riveruz::sign {

class RecordLog
{
public:
    RecordLog() = default;
    ~RecordLog();
    RecordLog(const RecordLog&) = delete;
    RecordLog& operator=(const RecordLog&) = delete;

    // Opens (and empties) the file; "-" writes to standard output.
    bool open(const std::string& path, std::string* error);
    bool isOpen() const { return m_file != nullptr; }
    void write(const Json& line);

private:
    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
};

} // namespace riveruz::sign
