/*
 * Builds the JSON the log and the program dump write. latin1ToUtf8 maps each byte to the Unicode
 * character of the same number, so address and text bytes always form valid UTF-8, while byte
 * strings go out in hex and single bytes as numbers. A record's object gathers its raw bytes,
 * address, decoded fields, expected answer and the answer plan; a sign state's object holds its
 * settings and two item lists, with each picture item carrying its parts keyed by index.
 * fieldsJson is shared by records and by the state's style.
 */
#include "SignJson.h"

#include "core/upload/ItemRecordLayout.h"

#include <cstdio>

namespace riveruz::sign {

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    // The output is at least as long as the input; each byte of 0x80 or more adds one more.
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x80..0xFF become two UTF-8 bytes: 0xE9 gives 0xC3 0xA9, code point U+00E9.
        if (b < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

Json toJson(const LocalDateTime& t)
{
    char text[40];
    // %04d pads to at least four digits; snprintf truncates instead of overrunning if a field
    // prints wider.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return {{"text", text},         {"year", t.year}, {"month", t.month},   {"day", t.day},
            {"weekday", t.weekday}, {"hour", t.hour}, {"minute", t.minute}, {"second", t.second}};
}

Json toJson(const ItemFields& f)
{
    // The validity bytes are copied into a byte string so toHex can print them.
    const std::string validity(f.validity.begin(), f.validity.end());
    Json j = {{"sequence", f.sequence},
              {"validityFlag", f.validityFlag},
              {"validity", toHex(validity)},
              {"nonStop", f.nonStop},
              {"inactive", f.inactive},
              {"entryEffect", f.entryEffect},
              {"exitEffect", f.exitEffect},
              {"speed", f.speed},
              {"static", f.isStatic()},
              {"inspeed", f.inspeed()},
              {"pause", f.pause},
              {"sizeAndLength", f.sizeAndLength},
              {"signLength", f.signLength()},
              {"fontBits", f.fontBits()},
              {"wireType", f.wireType},
              {"part", f.part},
              {"data", toHex(f.data)},
              {"checksum", f.checksum}};
    // The part byte means count and index only for picture wire types 0xF5..0xF7, so only they get
    // these keys.
    if (f.isPicturePart()) {
        j["partCount"] = f.partCount();
        j["partIndex"] = f.partIndex();
    }
    // Plain text items also carry their data as readable text beside the hex.
    if (f.wireType == itemrecord::kWirePlainText)
        j["text"] = latin1ToUtf8(f.data);
    return j;
}

namespace {

Json fieldsJson(const RecordFields& fields)
{
    return std::visit(
        [](const auto& f) -> Json {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, ClockFields>) {
                Json j = toJson(f.time);
                j["wellFormed"] = f.wellFormed;
                return j;
            } else if constexpr (std::is_same_v<T, BrightnessFields>) {
                return {{"level", f.level}};
            } else if constexpr (std::is_same_v<T, ScheduleFields>) {
                return {{"schedule", latin1ToUtf8(f.digits)},
                        {"sentChecksum", f.sentChecksum},
                        {"checksum", f.checksum}};
            } else if constexpr (std::is_same_v<T, StyleFields>) {
                return {{"code1", f.code1},
                        {"code2", f.code2},
                        {"styleIndex", f.styleIndex},
                        {"height", f.height}};
            } else if constexpr (std::is_same_v<T, ItemFields>) {
                return toJson(f);
            } else {
                // A record without fields yields null, and toJson then leaves out its "fields"
                // key.
                return nullptr;
            }
        },
        fields);
}

} // namespace

Json toJson(const ReceivedRecord& r, const AnswerPlan* answer)
{
    Json j = {{"kind", kindName(r.kind)}, {"raw", toHex(r.raw)}};
    if (!r.address.empty()) {
        j["address"] = latin1ToUtf8(r.address);
        j["served"] = r.served;
    }
    const Json fields = fieldsJson(r.fields);
    if (!fields.is_null())
        j["fields"] = fields;
    if (!r.problem.empty())
        j["problem"] = r.problem;
    if (r.rightAnswer)
        j["rightAnswer"] = toHex(std::string(1, static_cast<char>(*r.rightAnswer)));
    // "answer" stays null both without a plan and with a plan that sends nothing; "attempt",
    // written only with a plan, tells the two apart.
    j["answer"] = nullptr;
    if (answer) {
        if (!answer->bytes.empty())
            j["answer"] = toHex(answer->bytes);
        j["attempt"] = answer->attempt;
        // The delay and the fault names appear only when a fault set them.
        if (answer->delayMs > 0)
            j["delayMs"] = answer->delayMs;
        if (!answer->faults.empty())
            j["faults"] = answer->faults;
    }
    return j;
}

namespace {

Json itemsJson(const std::vector<ReceivedItem>& items,
               const std::function<std::string(const ReceivedItem&)>& pictureFile)
{
    Json list = Json::array();
    for (const ReceivedItem& item : items) {
        Json j = toJson(item.fields);
        if (item.isPicture()) {
            // The parts map holds every part's data keyed by its index, so the single part's data
            // and index are removed; partCount stays.
            j.erase("data");
            j.erase("partIndex");
            j["lastSequence"] = item.lastSequence;
            Json parts = Json::object();
            for (const auto& [index, data] : item.parts)
                parts[std::to_string(index)] = toHex(data);
            j["parts"] = parts;
            j["width"] = item.picture.width();
            j["height"] = item.picture.height();
            // Only the program list gets file names; the incoming list passes no namer, so its
            // pictures name none.
            if (pictureFile)
                j["picture"] = pictureFile(item);
        }
        list.push_back(j);
    }
    return list;
}

} // namespace

Json toJson(const SignState& s, const std::function<std::string(const ReceivedItem&)>& pictureFile)
{
    Json j = {{"uploadsCompleted", s.uploadsCompleted()}};
    // A setting the sign never received appears as null rather than being left out.
    j["clock"] = s.clock() ? toJson(*s.clock()) : Json(nullptr);
    j["brightness"] = s.brightness() ? Json(*s.brightness()) : Json(nullptr);
    j["schedule"] = s.schedule() ? Json(latin1ToUtf8(*s.schedule())) : Json(nullptr);
    j["style"] = s.style() ? fieldsJson(*s.style()) : Json(nullptr);
    j["program"] = itemsJson(s.program(), pictureFile);
    j["incoming"] = itemsJson(s.incoming(), nullptr);
    return j;
}

} // namespace riveruz::sign
