// The program file's table: its 25 columns, and the mapping between a program's items and the
// table's rows in both directions. No files are touched here; ProgramFile.h does that.
//
// Row order: the rows are stored in descending item order (the first row holds the last
// item), as the table engine leaves them when each new record is inserted before the
// previous one. Readers of existing installations rely on that order.
#pragma once

#include "core/model/ProgramItem.h"
#include "core/model/SignProgram.h"
#include "core/programfile/paradox/ParadoxTable.h"
#include "core/programfile/paradox/ParadoxWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

inline constexpr std::size_t kProgramColumnCount = 25;

// The columns exactly as existing installations create them, all required.
const std::array<paradox::Field, kProgramColumnCount>& programColumns();

// What the table needs besides the program itself.
struct ProgramTableInput
{
    int Bright = 0;                    // brightauto * 16 + bright from the settings file
    std::vector<std::string> pictures; // per item: the BMP file for its Picture column
};

struct ProgramTableContentResult
{
    paradox::TableContent content;
    std::string error;                 // names the item and the value that cannot be stored
    std::vector<std::string> warnings; // characters replaced by "?" and the like
    bool ok() const { return error.empty(); }
};

// The content's code page is Windows-1252 when every text fits it, so that a Western
// program is written as it always was; otherwise the first Windows code page that holds every
// text: the program's own (the one its file was read in), then the one its script suggests
// (kana: 932, Hangul: 949), then paradox::kWritableCodePages in order. Texts no single code
// page holds are an error naming the characters.
ProgramTableContentResult programTableContent(const SignProgram& program,
                                              const ProgramTableInput& input,
                                              const std::string& tableName);

// A program file as read, checked in full, not yet applied to the program in memory.
struct LoadedProgram
{
    std::vector<ProgramItem> items;   // in program order
    std::vector<std::string> bitmaps; // per item: the BMP to restore (Texte, Text2), else empty
    std::string TimeSect;
    int Bright = 0;
    std::uint8_t Ctimeflag = 1;
    int codePage = 0; // the code page its text was read in
    std::vector<std::string> warnings;
};

struct LoadedProgramResult
{
    LoadedProgram program;
    std::string error; // what is wrong with the file, for the user
    bool ok() const { return error.empty(); }
};

// Why the columns are not those of a program file (each of the 25 present, in any order,
// with the type and width it is created with; other columns are ignored); empty when they are.
std::string checkProgramColumns(const std::vector<paradox::Field>& fields);

// The table's rows as a program. BLOB values may be deferred (see paradox::ReadLimits); they
// are then resolved against mb, and only for the items whose picture is returned. With mb,
// the pictures returned together may not take more bytes than mb holds: a file whose rows
// share one BLOB is damaged, and is refused rather than copied once per row.
LoadedProgramResult programFromTable(const paradox::Table& table,
                                     std::optional<std::string_view> mb = std::nullopt);

} // namespace riveruz
