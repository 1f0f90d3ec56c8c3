/*
 * Converts a SignProgram to JSON and back. programToJson writes the three top-level fields, then
 * one object per committed item, in the insertion order that ordered_json keeps. programFromJson
 * checks the document through FieldReader, which keeps only the first problem and leaves absent
 * fields at their defaults. Each item starts from the defaults of its required itemtype. Text,
 * fontcode and caption are derived when the JSON leaves them out. The result holds either a
 * program or an error sentence.
 */
#include "ProgramJson.h"

#include "core/base/Utf8Limit.h"
#include "core/editor/ItemTypeChooser.h"
#include "core/model/ItemCaption.h"
#include "core/model/ItemDefaults.h"
#include "core/model/ItemFields.h"
#include "core/programfile/ProgramFileTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace riveruz::cli {

using nlohmann::json;
using nlohmann::ordered_json;

ordered_json programToJson(const SignProgram& p)
{
    ordered_json doc;
    doc["TimeSect"] = p.TimeSect;
    doc["Bright"] = p.Bright;
    doc["Ctimeflag"] = p.Ctimeflag;
    ordered_json items = ordered_json::array();
    // Only the first committedCount() items are written.
    for (int i = 0; i < p.committedCount(); ++i) {
        const ProgramItem& it = p.item(i);
        ordered_json j;
        j["caption"] = it.caption;
        j["text"] = it.text;
        j["dirtext"] = it.dirtext;
        j["inmode"] = it.inmode;
        j["outmode"] = it.outmode;
        j["inspeed"] = it.inspeed;
        j["stoptime"] = it.stoptime;
        j["outspeed"] = it.outspeed;
        j["active"] = it.active;
        j["itemtype"] = it.itemtype;
        j["showlab"] = it.showlab;
        j["fontsize"] = it.fontsize;
        j["fontbold"] = it.fontbold;
        j["fontitalic"] = it.fontitalic;
        j["fontunderline"] = it.fontunderline;
        j["Font5x7"] = it.Font5x7;
        j["staticflag"] = it.staticflag;
        j["fontcode"] = it.fontcode;
        j["flag"] = it.flag;
        // date_time is written as hex text, which programFromJson reads back with dateTimeFromHex.
        j["date_time"] = dateTimeHex(it.date_time);
        j["dates"] = it.dates;
        j["datee"] = it.datee;
        items.push_back(std::move(j));
    }
    doc["items"] = std::move(items);
    return doc;
}

namespace {

// Reads the fields of one JSON object with checks; the first problem wins.
class FieldReader
{
public:
    // The object is held by reference, so the JSON must outlive the reader.
    FieldReader(const json& obj, std::string where) : m_obj(obj), m_where(std::move(where)) {}

    const std::string& error() const { return m_error; }
    bool has(const char* name) const { return m_obj.contains(name); }

    // An integer field within [lo, hi], or one of `allowed` when that is not empty.
    template <typename T, std::size_t N = 0>
    void integer(const char* name, T& out, long lo, long hi,
                 const std::array<int, N>& allowed = std::array<int, 0>{})
    {
        // After an earlier error, or when the field is absent, nothing is read and out keeps its
        // value.
        if (!m_error.empty() || !m_obj.contains(name))
            return;
        const json& v = m_obj[name];
        if (!v.is_number_integer()) {
            fail(name, "must be a whole number");
            return;
        }
        // A whole number beyond a long (up to 2^64 - 1 reads as unsigned) is out of range too.
        const bool huge =
            v.is_number_unsigned() &&
            v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long>::max());
        // A huge value sets n to 0 only to avoid converting it to long; huge alone then fails the
        // check. For example, 18446744073709551615 gives "must be between 0 and 255 (got
        // 18446744073709551615)".
        const long n = huge ? 0 : v.get<long>();
        const bool listed = std::find(allowed.begin(), allowed.end(), n) != allowed.end();
        // With a non-empty list, lo and hi are ignored, which is why the callers that pass a list
        // give 0, 0.
        if (huge || (!allowed.empty() ? !listed : (n < lo || n > hi))) {
            std::string want;
            if (!allowed.empty()) {
                want = "one of";
                // Puts a space before the first value and a comma before each later one: {1, 2, 3}
                // gives "one of 1, 2, 3".
                for (const int a : allowed)
                    want += (want == "one of" ? " " : ", ") + std::to_string(a);
            } else {
                want = "between " + std::to_string(lo) + " and " + std::to_string(hi);
            }
            fail(name, "must be " + want + " (got " + v.dump() + ")");
            return;
        }
        out = static_cast<T>(n);
    }

    void boolean(const char* name, bool& out)
    {
        if (!m_error.empty() || !m_obj.contains(name))
            return;
        const json& v = m_obj[name];
        if (!v.is_boolean()) {
            fail(name, "must be true or false");
            return;
        }
        out = v.get<bool>();
    }

    void text(const char* name, std::string& out, std::size_t width)
    {
        if (!m_error.empty() || !m_obj.contains(name))
            return;
        const json& v = m_obj[name];
        if (!v.is_string()) {
            fail(name, "must be a text");
            return;
        }
        const std::string s = v.get<std::string>();
        // The width is measured with utf8Length rather than the byte size of the string.
        if (utf8Length(s) > width) {
            fail(name, "is longer than " + std::to_string(width) + " characters");
            return;
        }
        out = s;
    }

    // Callers also use this for checks of their own (itemtype, date_time); a later failure never
    // replaces the first message.
    void fail(const char* name, const std::string& why)
    {
        if (m_error.empty())
            m_error = m_where + "field \"" + name + "\" " + why;
    }

private:
    const json& m_obj;
    std::string m_where;
    std::string m_error;
};

} // namespace

ProgramFromJson programFromJson(const json& doc)
{
    ProgramFromJson result;
    if (!doc.is_object()) {
        result.error = "the program must be a JSON object with an \"items\" list";
        return result;
    }
    SignProgram program;
    FieldReader top(doc, "");
    // The top-level reader has an empty prefix, so its messages start with "field". TimeSect is
    // checked here only for length; import checks its format.
    top.text("TimeSect", program.TimeSect, 200);
    top.integer("Bright", program.Bright, 0, 255);
    top.integer("Ctimeflag", program.Ctimeflag, 0, 1);
    if (!top.error().empty()) {
        result.error = top.error();
        return result;
    }
    if (!doc.contains("items") || !doc["items"].is_array()) {
        result.error = "field \"items\" must be a list of items";
        return result;
    }
    const json& items = doc["items"];
    // A list longer than kMaxItems is rejected before any item is read.
    if (items.size() > static_cast<std::size_t>(kMaxItems)) {
        result.error = "a program holds at most " + std::to_string(kMaxItems) + " items (got " +
                       std::to_string(items.size()) + ")";
        return result;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const json& obj = items[i];
        const std::string where = "item " + std::to_string(i + 1) + ": ";
        if (!obj.is_object()) {
            result.error = where + "must be a JSON object";
            return result;
        }
        FieldReader r(obj, where);
        long type = 0;
        // itemtype is required because the item's defaults are chosen by it.
        if (!r.has("itemtype")) {
            result.error = where + "field \"itemtype\" is missing";
            return result;
        }
        r.integer("itemtype", type, 0, 255);
        // After a failed read, type stays 0. The later reads do nothing, and the item is dropped
        // at the error check below.
        if (r.error().empty() && !itemtype::isKnown(type)) {
            r.fail("itemtype",
                   "must be 1..36 (animation), 37..42 or 46 (got " + std::to_string(type) + ")");
        }
        ProgramItem it = itemWithDefaults(static_cast<std::uint8_t>(type));
        r.text("caption", it.caption, kCaptionWidth);
        r.text("text", it.text, kTextWidth);
        r.text("dirtext", it.dirtext, kDirtextWidth);
        r.integer("inmode", it.inmode, 0, 255);
        r.integer("outmode", it.outmode, 0, 255);
        // inspeed, stoptime, outspeed and fontsize accept only the values listed in itemvalues.
        r.integer("inspeed", it.inspeed, 0, 0, itemvalues::kInspeed);
        r.integer("stoptime", it.stoptime, 0, 0, itemvalues::kStoptime);
        r.integer("outspeed", it.outspeed, 0, 0, itemvalues::kOutspeed);
        r.boolean("active", it.active);
        r.integer("showlab", it.showlab, 0, 255);
        r.integer("fontsize", it.fontsize, 0, 0, itemvalues::kFontsize);
        r.integer("fontbold", it.fontbold, 0, 1);
        r.integer("fontitalic", it.fontitalic, 0, 1);
        r.integer("fontunderline", it.fontunderline, 0, 1);
        r.integer("Font5x7", it.Font5x7, 0, 1);
        r.integer("staticflag", it.staticflag, 0, 1);
        r.integer("fontcode", it.fontcode, 0, 255);
        r.integer("flag", it.flag, 0, 1);
        // date_time is checked only when no earlier field failed; it must be exactly 2 *
        // kDateTimeBytes characters and decode as hex.
        if (r.error().empty() && obj.contains("date_time")) {
            const json& v = obj["date_time"];
            // Exactly the 28 digits that export writes; the core's decoder reads a file's
            // wider field and ignores what follows them.
            const bool digits = v.is_string() && v.get<std::string>().size() == 2 * kDateTimeBytes;
            auto bytes = digits ? dateTimeFromHex(v.get<std::string>()) : std::nullopt;
            if (!bytes)
                r.fail("date_time", "must be 28 hexadecimal digits");
            else
                it.date_time = *bytes;
        }
        r.text("dates", it.dates, kDateTextWidth);
        r.text("datee", it.datee, kDateTextWidth);
        if (!r.error().empty()) {
            result.error = r.error();
            return result;
        }
        // The built-in text is chosen after all fields are read, so it sees them. The plain-text
        // check below then covers built-in text as well as given text.
        if (!obj.contains("text"))
            it.text = ItemTypeChooser::builtInText(it);
        if (it.itemtype == itemtype::kPlainText) {
            if (const std::string why = plainTextProblem(it.text); !why.empty()) {
                result.error = where + "field \"text\": " + why;
                return result;
            }
        }
        // An absent fontcode is derived from the type and fontsize just read.
        if (!obj.contains("fontcode"))
            it.fontcode = fontcodeFromFontsize(it.itemtype, it.fontsize, it.fontcode);
        // An absent caption is built with the item's 1-based number and its built-in label.
        if (!obj.contains("caption"))
            it.caption = buildCaption("", static_cast<int>(i) + 1,
                                      ItemTypeChooser::builtInLabel(it, static_cast<int>(i)));
        // rebuildTanswer runs after every field is final, just before the item is stored.
        rebuildTanswer(it);
        program.slots[i] = std::move(it);
        // count follows the last stored slot, so items fill the slots from 0 with no gaps.
        program.count = static_cast<int>(i) + 1;
    }
    result.program = std::move(program);
    return result;
}

} // namespace riveruz::cli
