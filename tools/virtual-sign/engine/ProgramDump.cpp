#include "ProgramDump.h"

#include "SignJson.h"

namespace riveruz::sign {

std::string pictureFileName(std::string_view address, const ReceivedItem& item)
{
    std::string name;
    for (const char c : address) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        name.push_back(plain ? c : '_');
    }
    return name + "-item" + std::to_string(item.fields.sequence) + ".png";
}

ProgramDump programDumpOf(const VirtualSign& sign)
{
    ProgramDump dump;
    Json signs = Json::array();
    for (const auto& entry : sign.signs()) {
        // Named, not bound: clang before 16 cannot capture a structured binding.
        const auto& address = entry.first;
        const auto& state = entry.second;
        for (const ReceivedItem& item : state.program())
            if (item.isPicture())
                dump.pictures.push_back({pictureFileName(address, item), item.picture});
        Json j = toJson(
            state, [&address](const ReceivedItem& item) { return pictureFileName(address, item); });
        j["address"] = latin1ToUtf8(address);
        signs.push_back(j);
    }
    // Bytes are shown as Latin-1 text or hex, so nothing here is invalid UTF-8; the dump
    // still must never throw.
    dump.programJson =
        Json{{"signs", signs}}.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    return dump;
}

} // namespace riveruz::sign
