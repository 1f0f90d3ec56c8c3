// The signs one send sequence serves.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace riveruz {

struct TargetSign
{
    // A constructor rather than an aggregate, so that lists written before the port existed
    // ({address, flag, name}) stay complete.
    TargetSign(std::string address_ = {}, std::uint8_t heightFlag_ = 0, std::string name_ = {},
               std::string port_ = {})
        : address(std::move(address_)), heightFlag(heightFlag_), name(std::move(name_)),
          port(std::move(port_))
    {
    }

    std::string address;         // the 10-character sign address
    std::uint8_t heightFlag = 0; // 0: 16-row characters; 1: 12-row characters
    std::string name;            // the user's name for the sign, for messages
    std::string port; // the port it hangs on; empty: the editor's own port (discovered or set)
};

inline constexpr std::size_t kMaxTargets = 61;

using TargetList = std::vector<TargetSign>;

} // namespace riveruz
