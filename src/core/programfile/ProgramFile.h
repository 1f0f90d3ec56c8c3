// Saving a program to a program file and opening one again.
//
// A program file is a Paradox table (".db") with its BLOB file (".mb") and validity file
// (".val"), exchanged with existing installations; ProgramFileTable.h maps items to rows.
// Differences from how those installations behave, each on purpose:
// - Saving writes all files beside their targets first and renames them over the old ones
//   only when everything is written, then removes stale companions of the same name (index
//   files .PX/.X??/.Y?? and an old .VAL in another letter case). A crash, a full disk or an
//   unreadable bitmap leaves the previous program file as it was.
// - Opening reads and checks the whole file before anything changes: a file that is not a
//   program table, a missing column, a non-numeric index or type, or an unreadable picture
//   leaves the program in memory as it was and says what is wrong with which file.
// - The bitmaps of Texte and Text2 items are restored into the program folder under their
//   own file name only, whatever path the file names (other computers, backslash paths,
//   "..", absolute paths): a file from elsewhere can never write outside the program folder.
//   dirtext is updated to the restored path.
// - fontcode is derived with the row's own item type (not the type the slot held before).
#pragma once

#include "core/model/SignProgram.h"
#include "core/programfile/ProgramFileTable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

// The two settings a program file carries: brightauto and bright of section "bright".
class ProgramFileSettings
{
public:
    virtual ~ProgramFileSettings() = default;
    virtual int readInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual void writeInt(const std::string& section, const std::string& key, int value) = 0;
};

struct ProgramFileResult
{
    std::string error;                 // empty on success; what went wrong, naming the file
    std::vector<std::string> warnings; // done, but the user may want to know
    bool ok() const { return error.empty(); }
};

// Writes the program's count items to dbPath (and its .mb and .val beside it). Bright comes
// from the settings file (brightauto * 16 + bright, defaults 1); TimeSect from the program,
// which the caller refreshes from the working-hours settings first. The Picture column holds
// each Texte and Text2 item's bitmap (its dirtext file) and the placeholder "1.bmp" of the
// program folder for the other items.
ProgramFileResult saveProgramFile(const std::filesystem::path& dbPath, const SignProgram& program,
                                  const std::filesystem::path& programFolder,
                                  ProgramFileSettings& settings);

// Reads and checks a program file without touching anything.
LoadedProgramResult readProgramFile(const std::filesystem::path& dbPath);

// The bytes of a table (.db) and of the BLOB file (.mb) beside it when there is one, found
// whatever the letter case of its extension; any Paradox table, not only program files.
struct TableFilesResult
{
    std::string db;
    std::optional<std::string> mb;
    std::string error; // names the file that cannot be read
    bool ok() const { return error.empty(); }
};
TableFilesResult readTableFiles(const std::filesystem::path& dbPath);

// The same from the bytes of the .db and, when there is one, the .mb; the error does not
// name the file.
LoadedProgramResult readProgramTable(std::string_view db, std::optional<std::string_view> mb);

// What opening a program hands over to other parts of the system.
struct ProgramFileHooks
{
    // The working-hours dialog's Writeini: takes over the snapshot and writes section "time".
    std::function<void(const std::string& TimeSect)> writeini;
    // Redraws the "_12.bmp" companion of a Texte item of size 16 from its text at size 12;
    // false with *error when it cannot (a text too wide). The item is not skipped otherwise.
    std::function<bool(const ProgramItem& item, std::string* error)> regenerateCompanion;
};

// Puts a read program in place: restores the Texte and Text2 bitmaps into the program folder,
// replaces the program's items and program-wide values, writes brightauto and bright, has the
// "_12.bmp" companions redrawn and hands TimeSect to Writeini. When a bitmap cannot be
// written nothing else changes.
ProgramFileResult applyLoadedProgram(const LoadedProgram& loaded,
                                     const std::filesystem::path& programFolder,
                                     SignProgram& program, ProgramFileSettings& settings,
                                     const ProgramFileHooks& hooks);

// Opening a program file: readProgramFile, then applyLoadedProgram when the file is sound.
// On any error the program, the settings and the program folder stay as they were.
ProgramFileResult openProgramFile(const std::filesystem::path& dbPath,
                                  const std::filesystem::path& programFolder, SignProgram& program,
                                  ProgramFileSettings& settings, const ProgramFileHooks& hooks);

// The name a restored bitmap gets in the program folder: the last part of dirtext (after "/"
// or "\") when it is a plain ".bmp" file name, else "Texte.<index>.bmp" / "Text2.<index>.bmp".
std::string restoredBitmapName(const std::string& dirtext, std::uint8_t itemtype,
                               std::size_t index);

} // namespace riveruz
