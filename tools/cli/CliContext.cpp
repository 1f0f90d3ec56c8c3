/*
 * Holds the program folder and the settings file opened from it, and turns the command-line target
 * and port arguments into what a transfer needs. Target arguments are parsed one at a time. When
 * none are given, the known signs of the settings are used instead. The port falls back from the
 * argument to the settings' port number and then to port discovery.
 */
#include "CliContext.h"

#include "core/editor/SessionSettings.h"
#include "core/link/PortSettings.h"
#include "core/settings/KnownSigns.h"
#include "platform/HostDeviceTable.h"

namespace riveruz::cli {

// m_settings is built from m_folder, which works only because m_folder is declared first and so is
// initialised first.
CliContext::CliContext(ProgramFolder folder)
    : m_folder(std::move(folder)), m_settings(m_folder.settingsFile())
{
}

std::optional<TargetSign> parseTargetArgument(const std::string& argument, std::string* error)
{
    TargetSign t;
    t.address = argument;
    // The last colon marks a flag only when exactly one character follows it and that character is
    // 0 or 1. "AB:1" gives address "AB" and flag 1, while "AB:2" or "AB:10" keep the whole
    // argument as the address.
    const auto colon = argument.rfind(':');
    if (colon != std::string::npos && colon + 2 == argument.size() &&
        (argument.back() == '0' || argument.back() == '1')) {
        t.address = argument.substr(0, colon);
        t.heightFlag = static_cast<std::uint8_t>(argument.back() - '0');
    }
    // The check runs on the address after the suffix is removed; error must point to a string,
    // since it is written without a null check.
    if (auto problem = signAddressProblem(t.address)) {
        *error = *problem;
        return std::nullopt;
    }
    t.name = t.address;
    return t;
}

std::optional<TargetList> CliContext::targets(const std::vector<std::string>& arguments,
                                              CliError* error) const
{
    TargetList list;
    // With no arguments the known signs of the settings are used, and the reason they are missing
    // gets a hint about --target.
    if (arguments.empty()) {
        std::string why;
        list = knownTargets(m_settings, &why);
        if (list.empty()) {
            *error = {why + " Or name the sign with --target ADDRESS.", kExitBadInput};
            return std::nullopt;
        }
        return list;
    }
    // The count is checked before any argument is parsed, so too many arguments fail even when
    // each one is valid.
    if (arguments.size() > kMaxTargets) {
        *error = {"At most " + std::to_string(kMaxTargets) + " signs can be served at once.",
                  kExitBadInput};
        return std::nullopt;
    }
    for (const std::string& argument : arguments) {
        std::string why;
        auto t = parseTargetArgument(argument, &why);
        // The first bad argument ends the whole list; no partial list is returned.
        if (!t) {
            *error = {"--target " + argument + ": " + why, kExitBadInput};
            return std::nullopt;
        }
        list.push_back(*t);
    }
    return list;
}

std::string CliContext::portDevice(const std::string& port) const
{
    // An explicit port is returned as given, without discovery.
    if (!port.empty())
        return port;
    PortSettings ps;
    ps.PortNumber = m_settings.read(settingkeys::commport);
    ps = discoverHostPort(ps, m_settings);
    return portDeviceName(ps);
}

} // namespace riveruz::cli
