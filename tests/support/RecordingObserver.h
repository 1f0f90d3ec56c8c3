// Records what a transfer reports, for assertions.
#pragma once

#include "core/link/TransferObserver.h"

#include <string>
#include <vector>

namespace riveruz::test {

// Appends each callback in call order, so tests can check the whole sequence and not just the
// final state.
class RecordingObserver : public TransferObserver
{
public:
    void statusText(const UserText& text, StatusColour colour) override
    {
        // A text with a key is recorded by its key, otherwise by its literal string.
        texts.push_back(text.key.empty() ? text.literal : text.key);
        colours.push_back(colour);
    }
    void progress(int percent) override { progresses.push_back(percent); }
    void portOpenFailed(const std::string& device, const std::string& reason) override
    {
        // Recorded as "device: reason", one entry per failed open.
        portFailures.push_back(device + ": " + reason);
    }
    void unknownAnswerError() override { ++unknownErrors; }
    void okEnabled() override { ++okEnables; }

    std::string lastText() const { return texts.empty() ? std::string{} : texts.back(); }
    // Before any status arrives, this reports Green, and lastText gives an empty string.
    StatusColour lastColour() const
    {
        return colours.empty() ? StatusColour::Green : colours.back();
    }

    std::vector<std::string> texts;
    std::vector<StatusColour> colours;
    std::vector<int> progresses;
    std::vector<std::string> portFailures;
    int unknownErrors = 0;
    int okEnables = 0;
};

} // namespace riveruz::test
