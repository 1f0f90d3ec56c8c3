#include "RecordLog.h"

#include <cerrno>
#include <cstring>

namespace riveruz::sign {

RecordLog::~RecordLog()
{
    if (m_file && m_ownsFile)
        std::fclose(m_file);
}

bool RecordLog::open(const std::string& path, std::string* error)
{
    if (path == "-") {
        m_file = stdout;
        m_ownsFile = false;
        return true;
    }
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        if (error)
            *error = "cannot write the log file " + path + ": " + std::strerror(errno);
        return false;
    }
    m_ownsFile = true;
    return true;
}

void RecordLog::write(const Json& line)
{
    if (!m_file)
        return;
    // Invalid UTF-8 cannot reach here (bytes are shown as Latin-1 or hex), but a log line
    // must never throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

} // namespace riveruz::sign
