/*
 * Turns SIGINT, SIGTERM and SIGHUP into a readable byte on a pipe. install() creates the
 * non-blocking pipe, publishes its write end to the handler through g_stopPipe and registers the
 * handler. requestStop() writes the same byte from ordinary code. The destructor restores default
 * handling, clears the global and closes both ends, so the serving loop only ever needs fd() to
 * poll.
 */
#include "StopSignals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace riveruz::sign {

namespace {

// -1 means there is no pipe; the handler checks it, so a signal before install() or after the
// destructor writes nothing.
volatile std::sig_atomic_t g_stopPipe = -1;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int)
{
    // errno is saved and restored so a failing write inside the handler cannot change the errno
    // seen by the code it interrupted.
    const int saved = errno;
    const char byte = 1;
    // Best effort: a full pipe already holds a wake-up, so a failed write loses nothing.
    if (g_stopPipe >= 0) {
        [[maybe_unused]] const auto written = ::write(g_stopPipe, &byte, 1);
    }
    errno = saved;
}

} // namespace

bool StopSignals::install(std::string* error)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        if (error)
            *error = std::string("cannot create a pipe: ") + std::strerror(errno);
        return false;
    }
    // Non-blocking ends make the handler's write fail at once on a full pipe instead of stalling
    // inside the signal; close-on-exec keeps them out of child processes.
    for (const int fd : fds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_read = fds[0];
    m_write = fds[1];
    g_stopPipe = m_write;
    struct sigaction action
    {
    };
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : kStopSignals)
        ::sigaction(s, &action, nullptr);
    return true;
}

void StopSignals::requestStop()
{
    const char byte = 1;
    if (m_write >= 0) {
        [[maybe_unused]] const auto written = ::write(m_write, &byte, 1);
    }
}

StopSignals::~StopSignals()
{
    // A negative m_read means install() never succeeded, so there are no handlers to reset and no
    // pipe to close.
    if (m_read < 0)
        return;
    struct sigaction action
    {
    };
    action.sa_handler = SIG_DFL;
    for (const int s : kStopSignals)
        ::sigaction(s, &action, nullptr);
    g_stopPipe = -1;
    ::close(m_read);
    ::close(m_write);
}

} // namespace riveruz::sign
