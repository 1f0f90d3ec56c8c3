// Reading a program file for the command line: checked as the editor checks it, then put in
// place in a scratch folder (bitmaps and companions drawn there), so that what the command
// line sends or prints is what the editor would after opening the same file, while the
// user's program folder and settings stay untouched.
#pragma once

#include "CliContext.h"
#include "core/model/SignProgram.h"
#include "core/programfile/ProgramFileTable.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace riveruz::cli {

struct OpenedProgram
{
    SignProgram program;
    std::unique_ptr<QTemporaryDir> scratch; // holds the item bitmaps while they are used
    std::vector<std::string> warnings;
};

// Reads and checks the file; throws CliError (exit 2) when it cannot be used.
LoadedProgram readProgramOrFail(const std::string& path);

// Opens the program into a scratch folder.
OpenedProgram openProgramInScratch(const std::string& path);

// The committed items of a loaded program as a SignProgram (no files touched).
SignProgram programOf(const LoadedProgram& loaded);

} // namespace riveruz::cli
