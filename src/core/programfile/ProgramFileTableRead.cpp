// Reading a program from its table: every row is checked before the program is handed on.
#include "core/programfile/ProgramFileColumns.h"
#include "core/programfile/ProgramFileTable.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxReader.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace riveruz {

using paradox::Blob;
using paradox::Field;
using paradox::Row;
using paradox::Value;
namespace fieldtype = paradox::fieldtype;
using namespace programfile;

namespace {

// Trims spaces at both ends and skips one leading '+', then needs from_chars to consume every
// remaining character. For example, "  +12 " reads 12, but "1 2" fails because parsing stops at
// the inner space and ptr != end. Empty or all-space text gives nullopt, and so does a value that
// does not fit in long.
std::optional<long> decimal(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // An empty or all-space text has no first non-space character, so it must be refused here,
    // before last is used to compute end.
    if (first == std::string::npos)
        return std::nullopt;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+')
        ++begin;
    long value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Column names compare without regard to ASCII case, as the table engine compares them.
bool sameColumnName(const std::string& a, const std::string& b)
{
    // Only A to Z are folded, so bytes of other code pages must match exactly.
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Where each program-file column is in the table, by name; -1 when it is missing.
std::array<int, kProgramColumnCount> columnPositions(const paradox::Table& table)
{
    std::array<int, kProgramColumnCount> at{};
    for (std::size_t c = 0; c < kProgramColumnCount; ++c)
        at[c] = table.fieldIndex(programColumns()[c].name);
    return at;
}

// Looks up cells by Column through the positions that columnPositions found, so the file's own
// column order does not matter. It keeps references, so the row and the position array must
// outlive it. programFromTable builds one only after checkProgramColumns has accepted the fields.
class RowReader
{
public:
    RowReader(const Row& row, const std::array<int, kProgramColumnCount>& at) : m_row(row), m_at(at)
    {
    }

    const Value& value(Column c) const { return m_row[static_cast<std::size_t>(m_at[c])]; }
    std::string text(Column c) const
    {
        // A blank cell or a non-text cell reads as the empty string.
        const auto* s = std::get_if<std::string>(&value(c));
        return s ? *s : std::string();
    }
    // Blank numbers read as 0, as the table engine returns them.
    int number(Column c) const
    {
        const auto* n = std::get_if<std::int32_t>(&value(c));
        return n ? *n : 0;
    }
    // Keeps only the low 8 bits. For example, 300 (0x12C) gives 0x2C = 44, and -1 gives 255.
    std::uint8_t lowByte(Column c) const { return static_cast<std::uint8_t>(number(c) & 0xFF); }

private:
    const Row& m_row;
    const std::array<int, kProgramColumnCount>& m_at;
};

// Fills item and bitmap from one row. It returns an empty string on success, otherwise a message
// naming the item. index is the item's place in the program, not the row's place in the table.
std::string readItem(const RowReader& row, std::size_t index, ProgramItem& item,
                     std::string& bitmap, std::optional<std::string_view> mb)
{
    const std::string name = row.text(cName);
    const std::optional<long> type = decimal(name);
    if (!type || *type < 0 || *type > 255)
        return itemLabel(index) + ": its type \"" + name + "\" is not a number from 0 to 255.";
    item.itemtype = static_cast<std::uint8_t>(*type);
    item.caption = row.text(cCaption);
    item.text = row.text(cText);
    item.dirtext = row.text(cDirtext);
    item.inmode = row.lowByte(cInmode);
    item.outmode = row.lowByte(cOutmode);
    const std::uint8_t inspeed = row.lowByte(cInspeed);
    // The static flag shares the Inspeed byte with the speed, so it is split off here and the
    // speed keeps the remaining bits.
    item.staticflag = (inspeed & kStaticBit) ? 1 : 0;
    item.inspeed = static_cast<std::uint8_t>(inspeed & ~kStaticBit);
    item.stoptime = row.lowByte(cStoptime);
    item.outspeed = row.lowByte(cOutspeed);
    // Active only when the Time text is exactly "0"; " 0" or "00" reads as inactive.
    item.active = row.text(cTime) == "0";
    item.showlab = row.lowByte(cShowlab);
    item.fontsize = row.number(cFontsize);
    item.fontbold = row.number(cFontbold);
    item.fontitalic = row.number(cFontitalic);
    item.fontunderline = row.number(cFontunderline);
    item.Font5x7 = row.number(cFont5x7);
    // fontcode is not stored in the table; it is derived from the type and the font size.
    item.fontcode = fontcodeFromFontsize(item.itemtype, item.fontsize, 0);
    item.flag = row.lowByte(cFlag);
    item.dates = row.text(cDates);
    item.datee = row.text(cDatee);

    const std::string hex = row.text(cDateTime);
    const std::optional<DateTimeBytes> dateTime = dateTimeFromHex(hex);
    if (!dateTime)
        return itemLabel(index) + ": its validity record \"" + hex +
               "\" is not 28 hexadecimal digits.";
    item.date_time = *dateTime;
    // Runs only after date_time and the other fields have been filled in from the row.
    rebuildTanswer(item);

    // Only text-bitmap items read their Picture column; every other item leaves its bitmap empty.
    if (itemtype::isTextBitmap(item.itemtype)) {
        const auto* blob = std::get_if<Blob>(&row.value(cPicture));
        // Declared at this scope so that blob may keep pointing at it after the if block ends.
        Blob resolved; // a deferred BLOB, read now that it is needed
        // A RawValue means the BLOB was deferred at load time. It is read from mb only now, so
        // only the pictures that are actually used get read.
        if (const auto* field = std::get_if<paradox::RawValue>(&row.value(cPicture))) {
            resolved = paradox::readBlob(field->bytes, mb);
            blob = &resolved;
        }
        // A Picture cell that is neither a Blob nor a RawValue, for example a blank one, is
        // reported as "no picture".
        if (!blob || !blob->error.empty())
            return itemLabel(index) + ": its picture cannot be read (" +
                   (blob ? blob->error : std::string("no picture")) + ").";
        const std::string_view bmp = paradox::graphicImage(blob->bytes);
        // 26 bytes is the 14-byte BMP file header plus the smallest 12-byte info header, so
        // anything shorter, or anything not starting with "BM", is refused.
        if (bmp.size() < 26 || bmp.substr(0, 2) != "BM")
            return itemLabel(index) + ": its picture is not a BMP bitmap.";
        bitmap.assign(bmp);
    }
    return {};
}

} // namespace

// Walks the required columns in programColumns order, matches each to the first field with the
// same name ignoring case, and returns only the first problem found.
std::string checkProgramColumns(const std::vector<Field>& fields)
{
    for (const Field& want : programColumns()) {
        const auto named = std::find_if(fields.begin(), fields.end(), [&](const Field& f) {
            return sameColumnName(f.name, want.name);
        });
        const Field* have = named == fields.end() ? nullptr : &*named;
        if (!have)
            return "It is not a program file: the column \"" + want.name + "\" is missing.";
        if (have->type != want.type)
            return "It is not a program file: the column \"" + want.name +
                   "\" holds another kind of value.";
        if (have->size != want.size)
            return "It is not a program file: the column \"" + want.name + "\" is " +
                   std::to_string(have->size) + " bytes wide instead of " +
                   std::to_string(want.size) + ".";
    }
    return {};
}

LoadedProgramResult programFromTable(const paradox::Table& table,
                                     std::optional<std::string_view> mb)
{
    LoadedProgramResult result;
    LoadedProgram& loaded = result.program;
    // The table's own warnings come first, so any item warnings follow them. On an error, a fresh
    // result is returned, and these warnings and the code page are dropped with it.
    loaded.warnings = table.warnings;
    loaded.codePage = table.textCodePage;
    result.error = checkProgramColumns(table.fields);
    if (!result.error.empty())
        return result;
    const std::array<int, kProgramColumnCount> at = columnPositions(table);
    if (table.rows.empty()) {
        result.error = "The program file holds no items.";
        return result;
    }
    // The first row holds the last item; its index tells how many items follow.
    const std::string first = RowReader(table.rows[0], at).text(cIndex);
    const std::optional<long> last = decimal(first);
    if (!last)
        return LoadedProgramResult{{},
                                   "The index \"" + first + "\" of its first row is not a number."};
    if (*last < 0 || *last >= kMaxItemsInFile)
        return LoadedProgramResult{{},
                                   "The index \"" + first +
                                       "\" of its first row is out of range: a program holds "
                                       "1 to 40 items, indexed 0 to 39."};
    // For example, index "4" gives n = 5, read from rows 0 to 4.
    const auto n = static_cast<std::size_t>(*last + 1);
    if (table.rows.size() < n)
        return LoadedProgramResult{{},
                                   "Its first row announces " + std::to_string(n) +
                                       " items, but the file holds only " +
                                       std::to_string(table.rows.size()) + " rows."};
    // Surplus rows only earn a warning; a shortfall was an error above.
    if (table.rows.size() > n)
        loaded.warnings.push_back("The file holds " + std::to_string(table.rows.size()) +
                                  " rows; its first row announces " + std::to_string(n) +
                                  " items, so the rows after them were not read.");

    loaded.items.resize(n);
    loaded.bitmaps.resize(n);
    std::size_t pictureBytes = 0;
    for (std::size_t r = 0; r < n; ++r) {
        // Rows are in descending item order: with n = 5, row 0 fills slot 4 and row 4 fills slot
        // 0.
        const std::size_t slot = n - 1 - r;
        const RowReader row(table.rows[r], at);
        // The first bad row ends the read, and every item read so far is discarded.
        std::string why = readItem(row, slot, loaded.items[slot], loaded.bitmaps[slot], mb);
        if (!why.empty())
            return LoadedProgramResult{{}, why};
        // Characters the plain-text item cannot carry are not an error; they are reported and the
        // item is kept.
        if (loaded.items[slot].itemtype == itemtype::kPlainText) {
            if (const std::string problem = plainTextProblem(loaded.items[slot].text);
                !problem.empty())
                loaded.warnings.push_back(itemLabel(slot) + " (plain text): " + problem +
                                          " They are sent as \"?\".");
        }
        // Distinct BLOBs lie apart in the .MB, so together they never exceed it.
        pictureBytes += loaded.bitmaps[slot].size();
        // A running total across all rows. For example, with a 10000-byte .MB, two rows pointing
        // at the same 6000-byte picture reach 12000 and are refused. Without mb there is no limit.
        if (mb && pictureBytes > mb->size())
            return LoadedProgramResult{{},
                                       "The pictures of its items take more room than its BLOB "
                                       "file (.MB) holds: rows share one picture, so the file "
                                       "is damaged."};
        // The same in every row; item 0's row, read last, wins.
        loaded.TimeSect = row.text(cTimeSect);
        // Stored as one byte, which holds brightauto * 16 + bright.
        loaded.Bright = row.lowByte(cBright);
        loaded.Ctimeflag = row.lowByte(cCtimeflag);
    }
    return result;
}

} // namespace riveruz
