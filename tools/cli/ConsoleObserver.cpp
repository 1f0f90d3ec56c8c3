/*
 * Prints what a transfer reports to one stream. On a terminal, progress redraws a single line with
 * a carriage return, and every other message first ends that line through endBar. Elsewhere,
 * progress is thinned out to a few plain lines. Messages carry the prefix of the sign set by
 * targetStarted.
 */
#include "ConsoleObserver.h"

#include <unistd.h>

namespace riveruz::cli {

// Whether the stream is a terminal is decided once, here, from its file descriptor.
ConsoleObserver::ConsoleObserver(const MessageTexts& messages, std::FILE* out)
    : m_messages(messages), m_out(out), m_terminal(::isatty(::fileno(out)) == 1)
{
}

// Ends an unfinished bar line so the output always stops after a newline.
ConsoleObserver::~ConsoleObserver()
{
    endBar();
}

void ConsoleObserver::endBar()
{
    if (m_barShown) {
        std::fputc('\n', m_out);
        m_barShown = false;
    }
}

void ConsoleObserver::statusText(const UserText& text, StatusColour colour)
{
    // The bar line must be ended first, or the message would be printed after the bar on the same
    // line.
    endBar();
    const std::string prefix = m_target.empty() ? std::string() : m_target + ": ";
    std::fprintf(m_out, "%s%s%s\n", prefix.c_str(), colour == StatusColour::Red ? "error: " : "",
                 m_messages.resolve(text).c_str());
    std::fflush(m_out);
    // Resetting m_lastPlain makes the next plain progress value print whatever it is.
    m_lastPlain = -1;
}

void ConsoleObserver::progress(int percent)
{
    if (m_terminal) {
        // The bar is 30 characters wide. At 50 percent it is 15 '#' followed by 15 spaces; at 100
        // percent it is 30 '#'.
        const int filled = percent * 30 / 100;
        std::fprintf(m_out, "\r[%s%s] %3d%%",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(30 - filled), ' ').c_str(), percent);
        std::fflush(m_out);
        m_barShown = true;
        return;
    }
    // Plain output: a line at 0, at each further quarter, and at 100.
    if (percent == m_lastPlain ||
        (percent != 100 && percent / 25 == m_lastPlain / 25 && m_lastPlain >= 0))
        return;
    // By the test above, the sequence 0, 10, 25, 30, 100 prints 0, 25 and 100: 10 shares the
    // quarter of 0, and 30 shares the quarter of 25. The m_lastPlain >= 0 guard matters because -1
    // / 25 is 0 in C++, which would otherwise hide a first value below 25.
    m_lastPlain = percent;
    std::fprintf(m_out, "%sprogress %d%%\n", m_target.empty() ? "" : (m_target + ": ").c_str(),
                 percent);
    std::fflush(m_out);
}

void ConsoleObserver::portOpenFailed(const std::string& deviceName, const std::string& reason)
{
    endBar();
    // m_portFailed stays set for the life of the observer and is read through portFailed().
    m_portFailed = true;
    // The message is looked up by key in the message texts. An empty device name is shown as
    // "(none)".
    std::fprintf(m_out, "error: %s (port %s: %s)\n", m_messages.text("portopenError").c_str(),
                 deviceName.empty() ? "(none)" : deviceName.c_str(), reason.c_str());
    std::fflush(m_out);
}

void ConsoleObserver::unknownAnswerError()
{
    endBar();
    std::fprintf(m_out, "error: Unknown error! (the sign's answer was garbled)\n");
    std::fflush(m_out);
}

} // namespace riveruz::cli
