// The program as a document: opening and saving it from the editor, and whether it holds
// changes that are not saved yet.
//
// Opening goes through the core's validate-before-replace load: a file that cannot be read
// leaves the program, the settings file and the item bitmaps as they were, and the error says
// why. A successful open replaces the program (no item is pending afterwards), writes
// brightauto/bright and, through Writeini, section [time]; the Texte companions are redrawn.
//
// Saving writes the committed items only (the lines of the visible list, as it always was):
// an item still waiting for OK is not part of the saved program. TimeSect is refreshed from
// the working-hours settings first. The program file is written atomically.
//
// "Modified" compares the committed items with those of the last open or save (or of the
// empty program at start), so an unchanged program closes at once and undoing a change by
// hand counts as unchanged.
#pragma once

#include "core/model/SignProgram.h"
#include "core/programfile/ProgramFile.h"
#include "core/render/PictureIo.h"
#include "core/render/TextRasterizer.h"
#include "core/settings/Settings.h"

#include <filesystem>

namespace riveruz {

inline constexpr const char* kProgramFileFilter = "*.db";

// The folder both file dialogs start in: "Data" below the program folder.
std::filesystem::path programFileFolder(const std::filesystem::path& programFolder);
// A name typed without the ".db" extension gets it.
std::filesystem::path withProgramFileExtension(const std::filesystem::path& path);
// Whether a dropped or given file is a program file (extension ".db", any letter case).
bool isProgramFileName(const std::filesystem::path& path);

// The committed items of two programs are the same.
bool sameCommittedItems(const SignProgram& a, const SignProgram& b);

class ProgramDocument
{
public:
    ProgramDocument(SignProgram& program, std::filesystem::path programFolder);

    ProgramFileResult open(const std::filesystem::path& dbPath, const Settings& settings,
                           TextRasterizer& rasterizer, PictureIo& pictures);
    ProgramFileResult save(const std::filesystem::path& dbPath, const Settings& settings);

    bool isModified() const { return !sameCommittedItems(m_program, m_saved); }
    // The file last opened or saved; empty before.
    const std::filesystem::path& file() const { return m_file; }
    // The program as it is now counts as saved (after clearing it, say).
    void markUnmodified();

private:
    SignProgram& m_program;
    std::filesystem::path m_folder;
    SignProgram m_saved;
    std::filesystem::path m_file;
};

} // namespace riveruz
