// A program as JSON, for scripts: {"TimeSect": "...", "Bright": 17, "Ctimeflag": 1,
// "items": [{...}, ...]} with every item field under the model's own name.
//
// Reading is strict: a value outside what the editor can produce is refused with the item
// number and the field, so a generated program never uploads something the sign was not
// made for. A missing field takes the creation default of the item's type; a missing
// caption is built as the editor builds it.
#pragma once

#include "core/model/SignProgram.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace riveruz::cli {

nlohmann::ordered_json programToJson(const SignProgram& program);

struct ProgramFromJson
{
    std::optional<SignProgram> program;
    std::string error; // "item 3: field \"inspeed\" must be one of 1, 2, 3, 5, 7 (got 4)"
};

ProgramFromJson programFromJson(const nlohmann::json& doc);

} // namespace riveruz::cli
