// Ctrl+C, kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) end the virtual sign
// cleanly: the handler only writes a byte into a pipe, and the serving loop, which polls
// that pipe beside the line, stops and lets main() remove the registration. A signal
// handler can reach nothing but static storage, so the pipe's write end is the one static
// variable of the program; it is set once by install() and cleared by the destructor.
#pragma once

#include <string>

namespace riveruz::sign {

class StopSignals
{
public:
    StopSignals() = default;
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool install(std::string* error);
    // Becomes readable once a stop signal came, or requestStop() was called.
    int fd() const { return m_read; }
    // Stops the serving loop as a signal would (the window was closed).
    void requestStop();

private:
    int m_read = -1;
    int m_write = -1;
};

} // namespace riveruz::sign
