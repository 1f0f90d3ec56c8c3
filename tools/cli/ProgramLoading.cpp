/*
 * Reads a program file into a checked LoadedProgram, a plain SignProgram copy, or a program
 * applied inside a fresh temporary folder. readProgramOrFail is the one reading step. Both
 * openProgramInScratch and callers of programOf start from its result. Every failure becomes a
 * CliError with the bad-input exit code. The returned OpenedProgram owns the QTemporaryDir, so the
 * drawn bitmaps last only as long as the caller keeps that value.
 */
#include "ProgramLoading.h"

#include "core/editor/ProgramFileGlue.h"
#include "core/programfile/ProgramFile.h"
#include "platform/QtPictureIo.h"
#include "platform/QtTextRasterizer.h"

#include <filesystem>

namespace riveruz::cli {

LoadedProgram readProgramOrFail(const std::string& path)
{
    // The existence check comes first so a missing path gets this plain message, not whatever
    // readProgramFile reports.
    if (!std::filesystem::exists(path))
        throw CliError{"The program file " + path + " does not exist.", kExitBadInput};
    LoadedProgramResult read = readProgramFile(path);
    if (!read.ok())
        throw CliError{read.error, kExitBadInput};
    return std::move(read.program);
}

SignProgram programOf(const LoadedProgram& loaded)
{
    SignProgram p;
    // Items past kMaxItems are dropped without a warning, and count is clamped by the same bound,
    // so count always equals the number of slots filled here.
    for (std::size_t i = 0; i < loaded.items.size() && i < static_cast<std::size_t>(kMaxItems); ++i)
        p.slots[i] = loaded.items[i];
    p.count = static_cast<int>(std::min(loaded.items.size(), static_cast<std::size_t>(kMaxItems)));
    p.TimeSect = loaded.TimeSect;
    p.Bright = loaded.Bright;
    p.Ctimeflag = loaded.Ctimeflag;
    p.codePage = loaded.codePage;
    return p;
}

OpenedProgram openProgramInScratch(const std::string& path)
{
    const LoadedProgram loaded = readProgramOrFail(path);
    OpenedProgram opened;
    opened.scratch = std::make_unique<QTemporaryDir>();
    if (!opened.scratch->isValid())
        throw CliError{"Cannot create a temporary folder for the item bitmaps.", kExitBadInput};
    QtTextRasterizer rasterizer;
    QtPictureIo pictures;
    // An empty in-memory settings object goes to applyLoadedProgram, so the user's stored settings
    // are neither read nor written.
    MemorySettings noSettings;
    const ProgramFileResult r =
        applyLoadedProgram(loaded, opened.scratch->path().toStdString(), opened.program, noSettings,
                           programFileHooks(nullptr, rasterizer, pictures));
    if (!r.ok())
        throw CliError{r.error, kExitBadInput};
    opened.warnings = r.warnings;
    // Warnings from applying the program come first, followed by those found while reading the
    // file.
    opened.warnings.insert(opened.warnings.end(), loaded.warnings.begin(), loaded.warnings.end());
    return opened;
}

} // namespace riveruz::cli
