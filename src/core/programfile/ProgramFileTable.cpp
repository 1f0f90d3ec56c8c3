/*
 * Turns a SignProgram into the rows of a Paradox program table and picks the code page its texts
 * are stored in. programColumns fixes the columns in the order of the Column enum.
 * programTableContent first checks the item count and TimeSect, then builds one Row per item, last
 * item first. It then tries the pages from codePagesToTry until one encodes every text without
 * loss, and checks each encoded text against its column width. When no page fits, noCodePageError
 * names the closest page and the characters it lacks.
 */
#include "core/programfile/ProgramFileTable.h"

#include "core/programfile/ProgramFileColumns.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxCodePage.h"
#include "core/programfile/paradox/ParadoxLanguageDriver.h"

#include <algorithm>
#include <memory>

namespace riveruz {

using paradox::Blob;
using paradox::Field;
using paradox::Row;
using paradox::Value;
namespace fieldtype = paradox::fieldtype;
using namespace programfile;

namespace {

Field alpha(const char* name, int size)
{
    return Field{name, fieldtype::kAlpha, size, true};
}

Field longInteger(const char* name)
{
    return Field{name, fieldtype::kLong, 4, true};
}

// Checks one alpha value as it will be stored: after encoding with the chosen codec it must be
// 1..column.size bytes with no NUL byte. Returns an empty string when it passes, else a sentence
// naming the item. In code page 1252 one character is one byte, so the limit is stated in
// characters. In other pages a character can take more bytes, so the byte count is reported, e.g.
// 60 bytes for a 50-byte caption.
std::string checkText(const std::string& value, const Field& column, std::size_t item,
                      CodePageCodec& codec, int codePage)
{
    const EncodedText encoded = codec.encode(value);
    const std::string& stored = encoded.bytes;
    if (stored.empty())
        return itemLabel(item) + ": its " + column.name + " is empty, and the file needs a value.";
    if (stored.size() > static_cast<std::size_t>(column.size)) {
        if (codePage == 1252)
            return itemLabel(item) + ": its " + column.name + " is longer than " +
                   std::to_string(column.size) + " characters.";
        return itemLabel(item) + ": its " + column.name +
               " is too long for the file: in code page " + std::to_string(codePage) +
               " it takes " + std::to_string(stored.size()) + " bytes, the file holds " +
               std::to_string(column.size) + ".";
    }
    if (stored.find('\0') != std::string::npos)
        return itemLabel(item) + ": its " + column.name + " holds a NUL character.";
    return {};
}

// Lowers an ASCII capital at the start so that itemLabel can stand mid-sentence ("Item 3" -> "item
// 3").
std::string lowerFirst(std::string s)
{
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z')
        s[0] = static_cast<char>(s[0] + 32);
    return s;
}

// True when the codec encodes every string value of every row without loss. Numbers and blobs are
// not looked at, and with no rows the result is true.
bool holdsAll(CodePageCodec& codec, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        for (const Value& v : row) {
            const auto* text = std::get_if<std::string>(&v);
            if (text && codec.encode(*text).lossy)
                return false;
        }
    }
    return true;
}

// Whether any string value, decoded from UTF-8, has a code point in first..last inclusive.
bool containsRange(const std::vector<Row>& rows, char32_t first, char32_t last)
{
    for (const Row& row : rows) {
        for (const Value& v : row) {
            if (const auto* text = std::get_if<std::string>(&v)) {
                for (const char32_t c : decodeUtf8(*text)) {
                    if (c >= first && c <= last)
                        return true;
                }
            }
        }
    }
    return false;
}

// The code pages in order of preference: 1252 first, then the page the program was opened with
// when it can be written, then 932 for kana and 949 for Hangul, then every writable page. A page
// can appear twice; the caller stops at the first that holds everything, so a repeat only costs
// another try. Example: kana texts in a program with codePage 0 give 1252, 932, then the writable
// list.
std::vector<int> codePagesToTry(const std::vector<Row>& rows, int programCodePage)
{
    std::vector<int> order{1252};
    if (paradox::isWritableCodePage(programCodePage))
        order.push_back(programCodePage);
    if (containsRange(rows, 0x3040, 0x30FF)) // Hiragana and Katakana
        order.push_back(932);
    if (containsRange(rows, 0xAC00, 0xD7A3) || containsRange(rows, 0x1100, 0x11FF)) // Hangul
        order.push_back(949);
    for (const int codePage : paradox::kWritableCodePages)
        order.push_back(codePage);
    return order;
}

// The message for texts that no code page holds together: the texts of the item that has
// characters the closest code page lacks, and those characters.
std::string noCodePageError(const std::vector<Row>& rows, const std::vector<int>& order, int count)
{
    // Starts at npos so that the first page that opens always sets the message; the default
    // sentence stays only when no page in order can be opened.
    std::size_t fewest = std::string::npos;
    std::string message = "The texts of the program use characters that no single code page "
                          "of a program file holds.";
    for (const int codePage : order) {
        const std::unique_ptr<CodePageCodec> codec = openCodePage(codePage);
        if (!codec)
            continue;
        std::u32string missing;
        std::size_t firstRow = rows.size();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (const Value& v : rows[r]) {
                const auto* text = std::get_if<std::string>(&v);
                if (!text)
                    continue;
                // Collects the distinct missing characters across all rows; firstRow keeps the
                // earliest row that has any of them.
                for (const char32_t c : codec->encode(*text).missing) {
                    if (missing.find(c) == std::u32string::npos)
                        missing.push_back(c);
                    firstRow = std::min(firstRow, r);
                }
            }
        }
        // Strictly fewer, so on a tie the page earlier in the preference order is kept.
        if (missing.size() < fewest) {
            fewest = missing.size();
            // Rows run from the last item down, so row r is item count-1-r: with 3 items, row 0 is
            // index 2, named "item 3".
            const auto item = static_cast<std::size_t>(count) - 1 - firstRow;
            message = "The texts of the program mix scripts that no single code page of a "
                      "program file holds: code page " +
                      std::to_string(codePage) + ", the closest, lacks " +
                      describeCharacters(missing) + " (first in " + lowerFirst(itemLabel(item)) +
                      "). Write the program's texts in one script.";
        }
    }
    return message;
}

// Decimal text as existing installations read it: optional blanks around an optional sign
// and digits.

} // namespace

const std::array<Field, kProgramColumnCount>& programColumns()
{
    // Built once, on the first call. The order of entries must match the Column enum, since rows
    // are indexed by those positions.
    static const std::array<Field, kProgramColumnCount> columns = {
        alpha("index", 2),         alpha("caption", 50),
        alpha("text", 200),        alpha("dirtext", 200),
        longInteger("inmode"),     longInteger("outmode"),
        longInteger("inspeed"),    longInteger("stoptime"),
        longInteger("outspeed"),   alpha("time", 1),
        alpha("name", 2),          longInteger("showlab"),
        longInteger("fontsize"),   longInteger("fontbold"),
        longInteger("fontitalic"), longInteger("fontunderline"),
        longInteger("Font5x7"),    Field{"Picture", fieldtype::kGraphic, 10, true},
        alpha("TimeSect", 200),    longInteger("Bright"),
        longInteger("flag"),       alpha("date_time", 200),
        alpha("dates", 200),       alpha("datee", 200),
        longInteger("Ctimeflag")};
    return columns;
}

ProgramTableContentResult programTableContent(const SignProgram& program,
                                              const ProgramTableInput& input,
                                              const std::string& tableName)
{
    ProgramTableContentResult result;
    paradox::TableContent& content = result.content;
    content.tableName = tableName;
    content.fields.assign(programColumns().begin(), programColumns().end());
    const int count = program.count;
    // pictures must hold one entry per item, in item order, because row i takes input.pictures[i].
    if (count < 0 || count > kMaxItemsInFile ||
        input.pictures.size() != static_cast<std::size_t>(count)) {
        result.error =
            "The program holds " + std::to_string(count) + " items; a program file holds 0 to 40.";
        return result;
    }
    const std::string& timeSect = program.TimeSect;
    // TimeSect is written into every row, so it is checked once here: with at least one item it
    // must be 1..200 decimal digits. An empty program skips the check.
    if (count > 0 && (timeSect.empty() || timeSect.size() > 200 ||
                      timeSect.find_first_not_of("0123456789") != std::string::npos)) {
        result.error = "The working-hours text of the program is empty or not made of digits.";
        return result;
    }
    // Last item first: the engine inserts each record before the previous one.
    for (int i = count - 1; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        const ProgramItem& item = program.item(i);
        // An empty text is stored as "Texte", and an empty dirtext as that text, so neither column
        // is left empty.
        const std::string text = item.text.empty() ? std::string("Texte") : item.text;
        Row row(kProgramColumnCount);
        row[cIndex] = std::to_string(i);
        row[cCaption] = item.caption;
        row[cText] = text;
        row[cDirtext] = item.dirtext.empty() ? text : item.dirtext;
        row[cInmode] = std::int32_t{item.inmode};
        row[cOutmode] = std::int32_t{item.outmode};
        // staticflag travels in bit 7 of inspeed: inspeed 3 with staticflag set is written as 131.
        row[cInspeed] = std::int32_t{item.staticflag ? (item.inspeed | kStaticBit) : item.inspeed};
        row[cStoptime] = std::int32_t{item.stoptime};
        row[cOutspeed] = std::int32_t{item.outspeed};
        // The time column is inverted: "0" for an active item, "1" for an inactive one.
        row[cTime] = std::string(item.active ? "0" : "1");
        // itemtype is stored as decimal text in the two-character name column.
        row[cName] = std::to_string(item.itemtype);
        row[cShowlab] = std::int32_t{item.showlab};
        row[cFontsize] = std::int32_t{item.fontsize};
        row[cFontbold] = std::int32_t{item.fontbold};
        row[cFontitalic] = std::int32_t{item.fontitalic};
        row[cFontunderline] = std::int32_t{item.fontunderline};
        row[cFont5x7] = std::int32_t{item.Font5x7};
        row[cPicture] = Blob{paradox::wrapGraphic(input.pictures[index]), {}};
        row[cTimeSect] = program.TimeSect;
        row[cBright] = std::int32_t{input.Bright};
        row[cFlag] = std::int32_t{item.flag};
        row[cDateTime] = dateTimeHex(item.date_time);
        // Empty validity dates are written as "NO".
        row[cDates] = item.dates.empty() ? std::string("NO") : item.dates;
        row[cDatee] = item.datee.empty() ? std::string("NO") : item.datee;
        row[cCtimeflag] = std::int32_t{program.Ctimeflag};
        // Every alpha value except TimeSect must be non-empty before encoding. An item with, for
        // instance, an empty caption therefore stops the save here.
        for (std::size_t c = 0; c < kProgramColumnCount; ++c) {
            const auto* value = std::get_if<std::string>(&row[c]);
            if (!value)
                continue;
            if (c == cTimeSect)
                continue; // checked once, above
            if (value->empty()) {
                result.error = itemLabel(index) + ": its " + content.fields[c].name +
                               " is empty, and the file needs a value.";
                return result;
            }
        }
        content.rows.push_back(std::move(row));
    }

    const std::vector<int> order = codePagesToTry(content.rows, program.codePage);
    // The first page in order whose codec holds all texts wins. content.codePage is set only then,
    // and the codec stays open for the width checks below. With no items, 1252 holds everything
    // trivially.
    std::unique_ptr<CodePageCodec> codec;
    for (const int codePage : order) {
        codec = openCodePage(codePage);
        if (codec && holdsAll(*codec, content.rows)) {
            content.codePage = codePage;
            break;
        }
        codec.reset();
    }
    if (!codec) {
        result.error = noCodePageError(content.rows, order, count);
        return result;
    }
    // Widths are checked only once the code page is known, since a text's byte length depends on
    // it. Rows are last item first, so the index is mapped back as in noCodePageError.
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        const auto index = static_cast<std::size_t>(count) - 1 - r;
        for (std::size_t c = 0; c < kProgramColumnCount; ++c) {
            const auto* value = std::get_if<std::string>(&content.rows[r][c]);
            if (!value || (c == cTimeSect))
                continue;
            const std::string why =
                checkText(*value, content.fields[c], index, *codec, content.codePage);
            if (!why.empty()) {
                result.error = why;
                return result;
            }
        }
    }
    return result;
}

} // namespace riveruz
