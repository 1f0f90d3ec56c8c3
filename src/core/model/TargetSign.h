// The signs one send sequence serves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace riveruz {

struct TargetSign
{
    std::string address;         // the 10-character sign address
    std::uint8_t heightFlag = 0; // 0: 16-row characters; 1: 12-row characters
    std::string name;            // the user's name for the sign, for messages
};

inline constexpr std::size_t kMaxTargets = 61;

using TargetList = std::vector<TargetSign>;

} // namespace riveruz
