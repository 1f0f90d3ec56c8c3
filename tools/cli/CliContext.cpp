#include "CliContext.h"

#include "core/editor/SessionSettings.h"
#include "core/link/PortSettings.h"
#include "core/model/KnownSigns.h"
#include "platform/HostDeviceTable.h"

namespace riveruz::cli {

CliContext::CliContext(ProgramFolder folder)
    : m_folder(std::move(folder)), m_settings(m_folder.settingsFile())
{
}

std::optional<TargetSign> parseTargetSpec(const std::string& spec, std::string* error)
{
    TargetSign t;
    t.address = spec;
    const auto colon = spec.rfind(':');
    if (colon != std::string::npos && colon + 2 == spec.size() &&
        (spec.back() == '0' || spec.back() == '1')) {
        t.address = spec.substr(0, colon);
        t.heightFlag = static_cast<std::uint8_t>(spec.back() - '0');
    }
    if (auto problem = signAddressProblem(t.address)) {
        *error = *problem;
        return std::nullopt;
    }
    t.name = t.address;
    return t;
}

std::optional<TargetList> CliContext::targets(const std::vector<std::string>& specs,
                                              CliError* error) const
{
    TargetList list;
    if (specs.empty()) {
        std::string why;
        list = knownTargets(m_settings, &why);
        if (list.empty()) {
            *error = {why + " Or name the sign with --target ADDRESS.", kExitBadInput};
            return std::nullopt;
        }
        return list;
    }
    if (specs.size() > kMaxTargets) {
        *error = {"At most " + std::to_string(kMaxTargets) + " signs can be served at once.", kExitBadInput};
        return std::nullopt;
    }
    for (const std::string& spec : specs) {
        std::string why;
        auto t = parseTargetSpec(spec, &why);
        if (!t) {
            *error = {"--target " + spec + ": " + why, kExitBadInput};
            return std::nullopt;
        }
        list.push_back(*t);
    }
    return list;
}

std::string CliContext::portDevice(const std::string& port) const
{
    if (!port.empty())
        return port;
    PortSettings ps;
    ps.portNumber = m_settings.read(settingkeys::commport);
    ps = discoverHostPort(ps, m_settings);
    return portDeviceName(ps);
}

} // namespace riveruz::cli
