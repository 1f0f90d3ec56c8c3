// What a transfer tells the user, in the order it happens. The status window implements it
// in the editor (through queued signals, since transfers run on a worker thread); the
// command-line companion prints it.
#pragma once

#include "core/i18n/UserText.h"

#include <string>

namespace riveruz {

enum class StatusColour
{
    Green,
    Red
};

class TransferObserver
{
public:
    virtual ~TransferObserver() = default;
    virtual void statusText(const UserText& text, StatusColour colour) = 0;
    virtual void progress(int percent) = 0;
    // The port could not be opened or configured: the status window closes and the
    // "portopenError" message is shown, with the system's own reason beside it.
    virtual void portOpenFailed(const std::string& deviceName, const std::string& reason) = 0;
    // More answer bytes than a sign ever sends were waiting: "Unknown error!".
    virtual void unknownAnswerError() = 0;
    // The OK button of the status window may be enabled.
    virtual void okEnabled() {}
    // A send sequence moves on to the next target sign.
    virtual void targetStarted(const std::string& /*address*/, const std::string& /*name*/) {}
};

// An observer that ignores everything, for callers that only want the outcome.
class SilentObserver : public TransferObserver
{
public:
    void statusText(const UserText&, StatusColour) override {}
    void progress(int) override {}
    void portOpenFailed(const std::string&, const std::string&) override {}
    void unknownAnswerError() override {}
};

} // namespace riveruz
