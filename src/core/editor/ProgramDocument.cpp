/*
 * Provides the program-file naming helpers and ProgramDocument, which wraps a SignProgram it holds
 * by reference. The document keeps a committed-only snapshot from the last open, save or
 * markUnmodified, plus the last file path. open reads the file and applies it to a copy, and
 * replaces the program only when both steps succeed. save writes a committed-only copy and moves
 * the snapshot only after the write succeeds. isModified compares the program against that
 * snapshot.
 */
#include "core/editor/ProgramDocument.h"

#include "core/editor/ProgramFileGlue.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace riveruz {
namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The program as a save writes it: the committed items, nothing pending.
SignProgram committedOnly(const SignProgram& program)
{
    SignProgram copy = program;
    // The pending item is dropped by counting only committed items.
    copy.count = program.committedCount();
    copy.pending = false;
    // CurrentItem is clamped into the committed range. For example, count 3 with CurrentItem 5
    // gives 2, and an empty program gives 0.
    copy.CurrentItem = std::clamp(copy.CurrentItem, 0, std::max(copy.count - 1, 0));
    return copy;
}

} // namespace

std::filesystem::path programFileFolder(const std::filesystem::path& programFolder)
{
    return programFolder / "Data";
}

std::filesystem::path withProgramFileExtension(const std::filesystem::path& path)
{
    // "show" becomes "show.db" and "show.txt" becomes "show.txt.db". "show.DB" is unchanged.
    if (path.empty() || isProgramFileName(path))
        return path;
    std::filesystem::path out = path;
    out += ".db";
    return out;
}

bool isProgramFileName(const std::filesystem::path& path)
{
    return lower(path.extension().string()) == ".db";
}

bool sameCommittedItems(const SignProgram& a, const SignProgram& b)
{
    // Different counts are unequal without comparing any item.
    const int n = a.committedCount();
    if (n != b.committedCount())
        return false;
    for (int i = 0; i < n; ++i) {
        if (!(a.item(i) == b.item(i)))
            return false;
    }
    return true;
}

ProgramDocument::ProgramDocument(SignProgram& program, std::filesystem::path programFolder)
    : m_program(program), m_folder(std::move(programFolder)), m_saved(committedOnly(program))
{
}

ProgramFileResult ProgramDocument::open(const std::filesystem::path& dbPath,
                                        const Settings& settings, TextRasterizer& rasterizer,
                                        PictureIo& pictures)
{
    const LoadedProgramResult read = readProgramFile(dbPath);
    // A read error returns before anything is touched.
    if (!read.ok())
        return ProgramFileResult{read.error, {}};
    // Applied to a copy, so that a failure part-way leaves the program whole.
    SignProgram opened = m_program;
    SettingsFileAdapter adapter(settings);
    ProgramFileResult result = applyLoadedProgram(
        read.program, m_folder, opened, adapter, programFileHooks(&settings, rasterizer, pictures));
    // On failure the copy is discarded, leaving the program, snapshot and file as they were.
    if (!result.ok())
        return result;
    opened.pending = false;
    m_program = std::move(opened);
    m_saved = committedOnly(m_program);
    m_file = dbPath;
    return result;
}

ProgramFileResult ProgramDocument::save(const std::filesystem::path& dbPath,
                                        const Settings& settings)
{
    refreshTimeSect(m_program, settings);
    const SignProgram saved = committedOnly(m_program);
    SettingsFileAdapter adapter(settings);
    ProgramFileResult result = saveProgramFile(dbPath, saved, m_folder, adapter);
    if (!result.ok())
        return result;
    // The snapshot moves only after a successful write, so a failed save keeps isModified true.
    m_saved = saved;
    m_file = dbPath;
    return result;
}

void ProgramDocument::markUnmodified()
{
    m_saved = committedOnly(m_program);
}

} // namespace riveruz
