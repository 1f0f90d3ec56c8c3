#include "core/programfile/ProgramFileTable.h"

#include "core/programfile/ProgramFileColumns.h"
#include "core/programfile/paradox/GraphicBlob.h"
#include "core/programfile/paradox/ParadoxCodePage.h"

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

std::string checkText(const std::string& value, const Field& column, std::size_t item,
                      std::vector<std::string>& warnings)
{
    bool lossless = true;
    const std::string stored = paradox::encodeCp1252(value, &lossless);
    if (stored.empty())
        return itemLabel(item) + ": its " + column.name + " is empty, and the file needs a value.";
    if (stored.size() > static_cast<std::size_t>(column.size))
        return itemLabel(item) + ": its " + column.name + " is longer than " +
               std::to_string(column.size) + " characters.";
    if (stored.find('\0') != std::string::npos)
        return itemLabel(item) + ": its " + column.name + " holds a NUL character.";
    if (!lossless)
        warnings.push_back(itemLabel(item) + ": some characters of its " + column.name +
                           " cannot be stored in the file and were replaced by \"?\".");
    return {};
}

// Decimal text as existing installations read it: optional blanks around an optional sign
// and digits.

} // namespace

const std::array<Field, kProgramColumnCount>& programColumns()
{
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
    if (count < 0 || count > kMaxItemsInFile ||
        input.pictures.size() != static_cast<std::size_t>(count)) {
        result.error =
            "The program holds " + std::to_string(count) + " items; a program file holds 0 to 40.";
        return result;
    }
    const std::string& timeSect = program.TimeSect;
    if (count > 0 && (timeSect.empty() || timeSect.size() > 200 ||
                      timeSect.find_first_not_of("0123456789") != std::string::npos)) {
        result.error = "The working-hours text of the program is empty or not made of digits.";
        return result;
    }
    // Last item first: the engine inserts each record before the previous one.
    for (int i = count - 1; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        const ProgramItem& item = program.item(i);
        const std::string text = item.text.empty() ? std::string("Texte") : item.text;
        Row row(kProgramColumnCount);
        row[cIndex] = std::to_string(i);
        row[cCaption] = item.caption;
        row[cText] = text;
        row[cDirtext] = item.dirtext.empty() ? text : item.dirtext;
        row[cInmode] = std::int32_t{item.inmode};
        row[cOutmode] = std::int32_t{item.outmode};
        row[cInspeed] = std::int32_t{item.staticflag ? (item.inspeed | kStaticBit) : item.inspeed};
        row[cStoptime] = std::int32_t{item.stoptime};
        row[cOutspeed] = std::int32_t{item.outspeed};
        row[cTime] = std::string(item.active ? "0" : "1");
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
        row[cDates] = item.dates.empty() ? std::string("NO") : item.dates;
        row[cDatee] = item.datee.empty() ? std::string("NO") : item.datee;
        row[cCtimeflag] = std::int32_t{program.Ctimeflag};
        for (std::size_t c = 0; c < kProgramColumnCount; ++c) {
            const auto* value = std::get_if<std::string>(&row[c]);
            if (!value)
                continue;
            if (c == cTimeSect)
                continue; // checked once, above
            const std::string why = checkText(*value, content.fields[c], index, result.warnings);
            if (!why.empty()) {
                result.error = why;
                return result;
            }
        }
        content.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace riveruz
