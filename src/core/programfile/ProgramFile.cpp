#include "core/programfile/ProgramFile.h"

#include "core/base/FileStore.h"
#include "core/base/Utf8Path.h"
#include "core/model/ItemFields.h"
#include "core/programfile/paradox/ParadoxReader.h"
#include "core/programfile/paradox/ParadoxWriter.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>
#include <set>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxTableFile = 64u << 20; // far beyond any 40-item program
constexpr std::uintmax_t kMaxBitmapFile = 16u << 20;
constexpr const char* kBrightSection = "bright";

constexpr auto quoted = quotedPath;

// The file's bytes; nullopt with *why set to a sentence when it cannot be read or is larger
// than maxBytes.
std::optional<std::string> readWholeFile(const fs::path& path, std::uintmax_t maxBytes,
                                         std::string* why)
{
    FileReadResult read = DiskFileStore().read(path, maxBytes);
    switch (read.status) {
    case FileReadResult::Status::Ok:
        return std::move(read.bytes);
    case FileReadResult::Status::Missing:
        *why = "Cannot read " + quoted(path) + ": the file does not exist.";
        break;
    case FileReadResult::Status::Failed:
        *why = "Cannot read " + quoted(path) + ": " + read.error + ".";
        break;
    }
    return std::nullopt;
}

// Replaces the files as one set; false with *why set to a sentence when any could not be.
bool replaceFiles(const std::vector<FileContent>& files, std::string* why)
{
    const FileWriteResult written = DiskFileStore().replaceAll(files);
    if (!written.ok && !written.error.empty()) {
        *why = written.error + ".";
        (*why)[0] = static_cast<char>(std::toupper(static_cast<unsigned char>((*why)[0])));
    }
    return written.ok;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A 1 x 1 black 24-bit BMP, for when the program folder lacks its placeholder "1.bmp".
std::string blackDotBmp()
{
    const unsigned char bytes[] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,        // file header: size 58, data at 54
        40,  0,   0,  0, 1, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, // info header: 1 x 1, 24 bits
        0,   0,   0,  0, 4, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,
        0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0}; // one black dot, padded to 4 bytes
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

bool looksLikeBmp(const std::string& bytes)
{
    return bytes.size() >= 26 && bytes.compare(0, 2, "BM") == 0;
}

// The companion of a table with the given extension, in the letter case of the table's own
// extension (".db" -> ".mb", ".DB" -> ".MB").
fs::path companionPath(const fs::path& db, const std::string& lowerExtension)
{
    const std::string ext = db.extension().string();
    const bool upper = ext.size() > 1 && std::isupper(static_cast<unsigned char>(ext[1]));
    std::string wanted = lowerExtension;
    if (upper)
        std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    fs::path p = db;
    p.replace_extension(wanted);
    return p;
}

// An existing companion of the table, whatever the letter case of its extension.
std::optional<fs::path> findCompanion(const fs::path& db, const std::string& lowerExtension)
{
    std::error_code ec;
    const fs::path exact = companionPath(db, lowerExtension);
    if (fs::is_regular_file(exact, ec))
        return exact;
    const fs::path folder = db.has_parent_path() ? db.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        if (p.stem() == db.stem() && lower(p.extension().string()) == lowerExtension &&
            entry.is_regular_file(ec))
            return p;
    }
    return std::nullopt;
}

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Files of the table engine that belong to a table of this base name and would describe an
// older version of it: primary index .PX, secondary indexes .Xnn/.Ynn/.XGn/.YGn, and BLOB
// or validity files in another letter case than the ones just written.
bool isStaleCompanion(const std::string& extension)
{
    const std::string e = lower(extension);
    if (e == ".px" || e == ".mb" || e == ".val")
        return true;
    return e.size() == 4 && (e[1] == 'x' || e[1] == 'y') &&
           ((isHex(e[2]) && isHex(e[3])) || (e[2] == 'g' && isHex(e[3])));
}

void removeStaleCompanions(const fs::path& db, const std::set<fs::path>& written,
                           std::vector<std::string>& warnings)
{
    std::error_code ec;
    const fs::path folder = db.has_parent_path() ? db.parent_path() : fs::path(".");
    // Compared by file name: the listing spells paths differently from the caller ("./x.mb").
    std::set<fs::path> writtenNames;
    for (const fs::path& w : written)
        writtenNames.insert(w.filename());
    // On a file system that ignores letter case (Windows), "shop.MB" is the "shop.mb" just
    // written, whichever spelling the listing shows: never stale.
    const auto isWritten = [&](const fs::path& p) {
        if (writtenNames.count(p.filename()))
            return true;
        std::error_code same;
        return std::any_of(written.begin(), written.end(),
                           [&](const fs::path& w) { return fs::equivalent(p, w, same); });
    };
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& p = entry.path();
        if (p.stem() == db.stem() && isStaleCompanion(p.extension().string()) && !isWritten(p))
            stale.push_back(p);
    }
    for (const fs::path& p : stale) {
        if (!fs::remove(p, ec))
            warnings.push_back("The old file " + quoted(p) + " could not be removed (" +
                               ec.message() +
                               "); remove it by hand so that other programs do "
                               "not take it for part of the new program file.");
    }
}

bool validBitmapName(const std::string& name)
{
    if (name.size() <= 4 || name.size() > kDirtextWidth ||
        lower(name.substr(name.size() - 4)) != ".bmp")
        return false;
    if (lower(name) == "1.bmp") // the placeholder of every other item
        return false;
    if (name.substr(0, name.size() - 4).find_first_not_of(". ") == std::string::npos)
        return false; // nothing but dots and blanks before the extension
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
    });
}

} // namespace

std::string restoredBitmapName(const std::string& dirtext, std::uint8_t itemtype, std::size_t index)
{
    const std::size_t slash = dirtext.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? dirtext : dirtext.substr(slash + 1);
    if (validBitmapName(name))
        return name;
    return (itemtype == itemtype::kText2 ? "Text2." : "Texte.") + std::to_string(index) + ".bmp";
}

ProgramFileResult saveProgramFile(const fs::path& dbPath, const SignProgram& program,
                                  const fs::path& programFolder, ProgramFileSettings& settings)
{
    ProgramFileResult result;
    const std::string failed = "The program could not be saved to " + quoted(dbPath) + ". ";
    ProgramTableInput input;
    std::optional<std::string> placeholder;
    for (int i = 0; i < std::clamp(program.count, 0, kMaxItems); ++i) {
        const ProgramItem& item = program.item(i);
        if (!itemtype::isTextBitmap(item.itemtype)) {
            if (!placeholder) {
                std::string ignored;
                placeholder = readWholeFile(programFolder / "1.bmp", kMaxBitmapFile, &ignored);
                if (!placeholder || !looksLikeBmp(*placeholder))
                    placeholder = blackDotBmp();
            }
            input.pictures.push_back(*placeholder);
            continue;
        }
        std::string why;
        std::optional<std::string> bmp =
            readWholeFile(pathFromUtf8(item.dirtext), kMaxBitmapFile, &why);
        if (bmp && !looksLikeBmp(*bmp))
            why = quoted(pathFromUtf8(item.dirtext)) + " is not a BMP file.";
        if (!bmp || !looksLikeBmp(*bmp)) {
            result.error =
                failed + "The bitmap of item " + std::to_string(i + 1) + " cannot be used: " + why;
            return result;
        }
        input.pictures.push_back(std::move(*bmp));
    }
    input.Bright = settings.readInt(kBrightSection, "brightauto", 1) * 16 +
                   settings.readInt(kBrightSection, "bright", 1);

    ProgramTableContentResult mapped =
        programTableContent(program, input, dbPath.filename().string());
    if (!mapped.ok()) {
        result.error = failed + mapped.error;
        return result;
    }
    result.warnings = std::move(mapped.warnings);
    mapped.content.updateStamp = static_cast<std::uint32_t>(std::time(nullptr));
    paradox::WriteResult table = paradox::writeTable(mapped.content);
    if (!table.ok()) {
        result.error = failed + table.error;
        return result;
    }

    // The table last: until it is replaced, the old table still goes with its old files
    // as far as they remain.
    std::vector<FileContent> files;
    const fs::path mbPath = companionPath(dbPath, ".mb");
    const fs::path valPath = companionPath(dbPath, ".val");
    files.push_back({mbPath, std::move(table.files.mb)});
    files.push_back({valPath, std::move(table.files.val)});
    files.push_back({dbPath, std::move(table.files.db)});
    std::string why;
    if (!replaceFiles(files, &why)) {
        result.error = failed + why;
        return result;
    }
    removeStaleCompanions(dbPath, {mbPath, valPath, dbPath}, result.warnings);
    return result;
}

TableFilesResult readTableFiles(const fs::path& dbPath)
{
    TableFilesResult files;
    std::optional<std::string> db = readWholeFile(dbPath, kMaxTableFile, &files.error);
    if (!db)
        return files;
    files.db = std::move(*db);
    if (const std::optional<fs::path> mbPath = findCompanion(dbPath, ".mb")) {
        files.mb = readWholeFile(*mbPath, kMaxTableFile, &files.error);
        if (!files.mb)
            return files;
    }
    return files;
}

LoadedProgramResult readProgramFile(const fs::path& dbPath)
{
    const std::string failed = quoted(dbPath) + " cannot be opened as a program. ";
    const TableFilesResult files = readTableFiles(dbPath);
    if (!files.ok())
        return LoadedProgramResult{{}, failed + files.error};
    const std::optional<std::string_view> mbBytes =
        files.mb ? std::optional<std::string_view>(*files.mb) : std::nullopt;
    LoadedProgramResult result = readProgramTable(files.db, mbBytes);
    if (!result.ok())
        result.error = failed + result.error;
    return result;
}

LoadedProgramResult readProgramTable(std::string_view db, std::optional<std::string_view> mb)
{
    // The work is bounded by what a program can hold: the columns are checked before any
    // row is read, no more rows than items are read, and a picture is read only for the
    // items that return one.
    paradox::ReadLimits limits;
    limits.checkFields = checkProgramColumns;
    limits.maxRows = static_cast<std::size_t>(kMaxItems);
    limits.tooManyRows = "It holds more than " + std::to_string(kMaxItems) +
                         " rows; a program holds at most " + std::to_string(kMaxItems) + " items.";
    limits.deferBlobs = true;
    const paradox::ReadResult table = paradox::readTable(db, mb, limits);
    if (!table.ok())
        return LoadedProgramResult{{}, table.error};
    return programFromTable(table.table, mb);
}

ProgramFileResult applyLoadedProgram(const LoadedProgram& loaded, const fs::path& programFolder,
                                     SignProgram& program, ProgramFileSettings& settings,
                                     const ProgramFileHooks& hooks)
{
    ProgramFileResult result;
    result.warnings = loaded.warnings;
    std::vector<ProgramItem> items = loaded.items;
    if (items.empty() || items.size() > static_cast<std::size_t>(kMaxItems) ||
        loaded.bitmaps.size() != items.size()) {
        result.error = "The program read holds no items or too many.";
        return result;
    }

    // Bitmaps first: if one cannot be written, nothing else changes.
    std::vector<FileContent> bitmaps;
    std::set<std::string> usedNames;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ProgramItem& item = items[i];
        if (!itemtype::isTextBitmap(item.itemtype))
            continue;
        // Two items naming the same file (from different folders) get a file each.
        const std::string base = restoredBitmapName(item.dirtext, item.itemtype, i);
        std::string name = base;
        for (int n = 2; usedNames.count(lower(name)); ++n)
            name = base.substr(0, base.size() - 4) + "-" + std::to_string(n) +
                   base.substr(base.size() - 4);
        usedNames.insert(lower(name));
        item.dirtext = utf8FromPath(programFolder / name);
        bitmaps.push_back({programFolder / name, loaded.bitmaps[i]});
    }
    std::string why;
    if (!replaceFiles(bitmaps, &why)) {
        result.error = "The program was not opened: a bitmap of its items could not be "
                       "written into the program folder. " +
                       why;
        return result;
    }

    for (std::size_t i = 0; i < items.size(); ++i)
        program.slots[i] = items[i];
    program.count = static_cast<int>(items.size());
    program.CurrentItem = program.count - 1;
    program.TimeSect = loaded.TimeSect;
    program.Bright = loaded.Bright;
    program.Ctimeflag = loaded.Ctimeflag;
    program.codePage = loaded.codePage;

    const int bright = loaded.Bright & 0xFF;
    settings.writeInt(kBrightSection, "brightauto", bright / 16);
    settings.writeInt(kBrightSection, "bright", bright % 16);

    for (int i = 0; i < program.count; ++i) {
        const ProgramItem& item = program.item(i);
        if (item.itemtype != itemtype::kTexte || item.fontsize != 16 || !hooks.regenerateCompanion)
            continue;
        std::string problem;
        if (!hooks.regenerateCompanion(item, &problem))
            result.warnings.push_back("Item " + std::to_string(i + 1) +
                                      ": its bitmap for 12-dot signs could not be redrawn (" +
                                      problem + ").");
    }
    if (hooks.writeini)
        hooks.writeini(program.TimeSect);
    return result;
}

ProgramFileResult openProgramFile(const fs::path& dbPath, const fs::path& programFolder,
                                  SignProgram& program, ProgramFileSettings& settings,
                                  const ProgramFileHooks& hooks)
{
    const LoadedProgramResult read = readProgramFile(dbPath);
    if (!read.ok())
        return ProgramFileResult{read.error, {}};
    return applyLoadedProgram(read.program, programFolder, program, settings, hooks);
}

} // namespace riveruz
