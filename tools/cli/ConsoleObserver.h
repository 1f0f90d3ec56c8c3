// What a transfer reports, printed on stderr: a progress bar on a terminal, plain lines
// otherwise (logs of scheduled jobs stay readable).
#pragma once

#include "core/i18n/MessageTexts.h"
#include "core/link/TransferObserver.h"

#include <cstdio>
#include <string>

namespace riveruz::cli {

class ConsoleObserver : public TransferObserver
{
public:
    ConsoleObserver(const MessageTexts& messages, std::FILE* out = stderr);
    ~ConsoleObserver() override;

    void targetStarted(const std::string& address, const std::string& name) override
    {
        m_target = name.empty() || name == address ? address : address + " (" + name + ")";
    }

    void statusText(const UserText& text, StatusColour colour) override;
    void progress(int percent) override;
    void portOpenFailed(const std::string& deviceName, const std::string& reason) override;
    void unknownAnswerError() override;

    bool portFailed() const { return m_portFailed; }

private:
    void endBar();

    const MessageTexts& m_messages;
    std::FILE* m_out;
    bool m_terminal;
    bool m_barShown = false;
    int m_lastPlain = -1;
    bool m_portFailed = false;
    std::string m_target;
};

} // namespace riveruz::cli
