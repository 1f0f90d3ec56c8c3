// The table is read twice: once to check it whole, so that a damaged table prints nothing
// but its error, then row by row while printing, so that memory stays that of one row
// however long the table is.
#include "TableCommand.h"

#include "core/programfile/ProgramFile.h"
#include "core/programfile/paradox/ParadoxCells.h"
#include "core/programfile/paradox/ParadoxReader.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace riveruz::cli {
namespace {

using nlohmann::json;
using paradox::Cell;

json jsonOf(const Cell& cell)
{
    switch (cell.kind) {
    case Cell::Kind::Blank:
        return nullptr;
    case Cell::Kind::Text:
    // A Moment cell is printed as its text, not as a number.
    case Cell::Kind::Moment:
        return cell.text;
    case Cell::Kind::Integer:
        return cell.integer;
    case Cell::Kind::Number:
        return cell.number;
    case Cell::Kind::Boolean:
        return cell.boolean;
    case Cell::Kind::Bytes:
        // Only the size of a byte cell is printed, as {"bytes": n}. Its contents are never written
        // out.
        return json{{"bytes", cell.byteCount}};
    }
    // Reached only for a kind value outside the cases above.
    return nullptr;
}

void print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int table(const std::string& path)
{
    const TableFilesResult files = readTableFiles(path);
    if (!files.ok())
        throw CliError{files.error, kExitBadInput};
    // When no .mb file was found, the reader gets nullopt instead of an empty view.
    const std::optional<std::string_view> mb =
        files.mb ? std::optional<std::string_view>(*files.mb) : std::nullopt;
    paradox::ReadLimits limits;
    limits.deferBlobs = true; // BLOBs are measured from their descriptor; memos read one by one

    // The first pass has no sink and only checks the table, so an unreadable table throws before
    // anything reaches stdout.
    const paradox::ReadResult checked = paradox::readTable(files.db, mb, limits, {});
    if (!checked.ok())
        throw CliError{path + " cannot be read as a Paradox table. " + checked.error,
                       kExitBadInput};

    // Text cells are decoded with the code page found by the checking pass.
    paradox::TextDecoder text(checked.table.codePage);
    std::vector<paradox::Field> fields;
    bool firstRow = true;
    paradox::RowSink sink;
    // The header callback opens the JSON object and the rows array. The closing brackets are
    // printed after the second pass.
    sink.header = [&](const paradox::Table& header) {
        fields = header.fields;
        json columns = json::array();
        for (const paradox::Field& f : fields)
            columns.push_back(
                {{"name", f.name}, {"type", paradox::fieldTypeLetter(f.type)}, {"size", f.size}});
        print("{\"version\":" + std::to_string(header.fileVersion) +
              ",\"codepage\":" + std::to_string(header.textCodePage) +
              ",\"columns\":" + columns.dump() + ",\"rows\":[");
    };
    sink.row = [&](paradox::Row&& row) {
        json cells = json::array();
        // A row gives at most as many cells as there are fields. Extra values in a row are
        // skipped.
        for (std::size_t c = 0; c < row.size() && c < fields.size(); ++c)
            cells.push_back(jsonOf(paradox::cellOf(fields[c], row[c], text, mb)));
        // Only rows after the first get a leading comma: the first row prints "\n[...]", and the
        // next ones print ",\n[...]".
        print((firstRow ? "\n" : ",\n") + cells.dump());
        firstRow = false;
    };
    // The second pass streams rows to the sink. It can still fail partway, after the header and
    // some rows are printed.
    const paradox::ReadResult read = paradox::readTable(files.db, mb, limits, sink);
    // The brackets are closed even after a failed pass, so the output stays a complete JSON value.
    print("\n]}\n");
    // Warnings go to stderr so stdout holds nothing but the JSON.
    for (const std::string& warning : read.table.warnings)
        std::fprintf(stderr, "riveruz-cli: %s\n", warning.c_str());
    return read.ok() ? kExitOk : kExitBadInput;
}

} // namespace

// The context is unused, because a table needs no program folder or settings.
void addTableCommand(CLI::App& app, std::function<CliContext&()> /*context*/,
                     std::function<int()>& action)
{
    auto path = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand(
        "table", "Print a Paradox table (a program file or any other) as JSON: its version, "
                 "code page, columns and rows");
    cmd->add_option("table", *path, "Table file (.db); its .mb is found beside it")->required();
    cmd->callback([&action, path] { action = [path] { return table(*path); }; });
}

} // namespace riveruz::cli
