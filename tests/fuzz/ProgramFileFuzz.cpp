// The Paradox reader and the program-file loader over any bytes: a table (.db) and, after the
// seam of FuzzInput.h, its BLOB file (.mb).
//
// Beyond "no crash, no leak, bounded memory", it holds the reader to its promises:
// - every row has one value per column;
// - a BLOB read later (deferred, then readBlob) is the BLOB the eager read returns;
// - a program the loader accepts has 1..40 items and a bitmap slot per item; once saved and
//   opened, saving and opening it again gives the same program.
#include "FuzzInput.h"
#include "core/programfile/ProgramFile.h"
#include "core/programfile/ProgramFileTable.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "core/programfile/paradox/ParadoxWriter.h"

#include <optional>
#include <variant>

namespace {

using namespace riveruz;
using riveruz::fuzz::check;

void readAsTable(std::string_view db, std::optional<std::string_view> mb)
{
    const paradox::ReadResult eager = paradox::readTable(db, mb);
    paradox::ReadLimits deferring;
    deferring.deferBlobs = true;
    const paradox::ReadResult deferred = paradox::readTable(db, mb, deferring);
    check(eager.ok() == deferred.ok(), "deferring BLOBs changes whether the table reads");
    if (!eager.ok()) {
        check(!eager.error.empty() && eager.table.rows.empty(), "a refused table has rows");
        return;
    }
    const paradox::Table& t = eager.table;
    check(t.fieldIndex("") < static_cast<int>(t.fields.size()), "fieldIndex out of range");
    check(deferred.table.rows.size() == t.rows.size(), "deferring BLOBs changes the rows");
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const paradox::Row& row = t.rows[r];
        check(row.size() == t.fields.size(), "a row without one value per column");
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (!paradox::fieldtype::isBlob(t.fields[c].type))
                continue;
            const auto* raw = std::get_if<paradox::RawValue>(&deferred.table.rows[r][c]);
            const auto* blob = std::get_if<paradox::Blob>(&row[c]);
            check(raw && blob, "a BLOB column without a BLOB value");
            check(paradox::readBlob(raw->bytes, mb) == *blob, "a deferred BLOB reads otherwise");
        }
    }
}

// The program a loaded one saves as, read back; nullopt when it cannot be saved (a value the
// file cannot hold is refused by the writer, which is its own business).
std::optional<LoadedProgram> saveAndLoad(const LoadedProgram& p)
{
    SignProgram program;
    for (std::size_t i = 0; i < p.items.size(); ++i)
        program.item(static_cast<int>(i)) = p.items[i];
    program.count = static_cast<int>(p.items.size());
    program.TimeSect = p.TimeSect;
    program.Bright = p.Bright;
    program.Ctimeflag = p.Ctimeflag;
    ProgramTableInput input;
    input.Bright = p.Bright;
    for (const std::string& bitmap : p.bitmaps)
        input.pictures.push_back(bitmap.empty() ? std::string("BM") : bitmap);
    const ProgramTableContentResult content = programTableContent(program, input, "FUZZ.db");
    if (!content.ok())
        return std::nullopt;
    const paradox::WriteResult written = paradox::writeTable(content.content);
    if (!written.ok())
        return std::nullopt;
    const LoadedProgramResult again = readProgramTable(written.files.db, written.files.mb);
    check(again.ok(), "a saved program does not load");
    check(again.program.items.size() == p.items.size(), "a saved program loads other items");
    return again.program;
}

bool sameProgram(const LoadedProgram& a, const LoadedProgram& b)
{
    return a.items == b.items && a.bitmaps == b.bitmaps && a.TimeSect == b.TimeSect &&
           a.Bright == b.Bright && a.Ctimeflag == b.Ctimeflag;
}

void loadAsProgram(std::string_view db, std::optional<std::string_view> mb)
{
    const LoadedProgramResult loaded = readProgramTable(db, mb);
    if (!loaded.ok())
        return;
    const LoadedProgram& p = loaded.program;
    check(!p.items.empty() && p.items.size() <= static_cast<std::size_t>(kMaxItems),
          "a loaded program holds no items or too many");
    check(p.bitmaps.size() == p.items.size(), "a loaded program without a bitmap per item");

    // Saving fills the values a file must hold (a blank date becomes "NO"); after that,
    // saving and opening again changes nothing.
    const std::optional<LoadedProgram> once = saveAndLoad(p);
    if (!once)
        return;
    const std::optional<LoadedProgram> twice = saveAndLoad(*once);
    check(twice.has_value(), "a saved program cannot be saved again");
    check(sameProgram(*once, *twice), "a saved program loads otherwise each time");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::TwoFiles files = fuzz::splitFiles(fuzz::asText(data, size));
    readAsTable(files.first, files.second);
    loadAsProgram(files.first, files.second);
    return 0;
}
