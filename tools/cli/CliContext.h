// What every command of riveruz-cli shares: the program folder and its settings file, the
// message texts, and the rules for choosing the port and the target signs.
#pragma once

#include "core/i18n/MessageTexts.h"
#include "core/model/TargetSign.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/Settings.h"

#include <optional>
#include <string>
#include <vector>

namespace riveruz::cli {

enum ExitCode
{
    kExitOk = 0,
    kExitSignFailed = 1,
    kExitBadInput = 2
};

// An error for the user: one sentence, and the exit status it ends with.
struct CliError
{
    std::string message;
    int exitCode = kExitBadInput;
};

class CliContext
{
public:
    explicit CliContext(ProgramFolder folder);

    const ProgramFolder& folder() const { return m_folder; }
    const Settings& settings() const { return m_settings; }
    const MessageTexts& messages() const { return m_messages; }

    // --target ADDR[:FLAG] values, or the known signs when there are none.
    std::optional<TargetList> targets(const std::vector<std::string>& arguments,
                                      CliError* error) const;
    // --port DEVICE, or the port of the settings with port discovery.
    std::string portDevice(const std::string& port) const;

private:
    ProgramFolder m_folder;
    Settings m_settings;
    MessageTexts m_messages;
};

// "ADDRESS" or "ADDRESS:FLAG" with FLAG 0 or 1 (default 0).
std::optional<TargetSign> parseTargetArgument(const std::string& argument, std::string* error);

} // namespace riveruz::cli
