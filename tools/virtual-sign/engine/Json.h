// JSON as the virtual sign writes it: keys keep the order they were put in, so log lines
// and dumps read in protocol order.
#pragma once

#include <nlohmann/json.hpp>

namespace riveruz::sign {

using Json = nlohmann::ordered_json;

} // namespace riveruz::sign
