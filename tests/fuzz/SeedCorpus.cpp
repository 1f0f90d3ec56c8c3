// Writes the seed corpora of the fuzz targets, made by the project's own writers:
//   fuzz_seeds OUTDIR [PARADOX_SAMPLES_DIR] [PROFILE_DIR...]
// OUTDIR/<target>/ gets one file per seed. Tables from PARADOX_SAMPLES_DIR (each .db with
// its .mb when there is one) join the program-file seeds, and every file of each PROFILE_DIR
// (the language files) joins the profile seeds; missing folders are passed over.
#include "FuzzInput.h"
#include "ProgramJson.h"
#include "core/device/ClockRecord.h"
#include "core/device/CommandRecords.h"
#include "core/link/WireConstants.h"
#include "core/programfile/ProgramFile.h"
#include "core/settings/ProfileDocument.h"
#include "support/ProgramSamples.h"
#include "support/SignTestRecords.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace riveruz;

class SeedDir
{
public:
    SeedDir(const fs::path& root, const std::string& target) : m_dir(root / target)
    {
        fs::create_directories(m_dir);
    }
    void add(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary, so the file is complete and closed when the statement ends,
        // before the next add. Binary mode keeps NUL bytes and "\r\n" exactly as given. A second
        // add with the same name replaces the file, and the count still goes up.
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        ++m_count;
    }
    int count() const { return m_count; }

private:
    fs::path m_dir;
    int m_count = 0;
};

// Returns the whole file as raw bytes. A file that cannot be opened gives an empty string rather
// than an error.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each char is passed to std::tolower as unsigned char, so bytes above 0x7F do not reach it as
// negative values; ".DB" becomes ".db".
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// With no .mb the table alone is the seed. Otherwise the table and the blob bytes are joined by
// fuzz::kFileSeam, the separator the program-file target splits its input on.
std::string withMb(const std::string& db, const std::optional<std::string>& mb)
{
    return mb ? db + std::string(fuzz::kFileSeam) + *mb : db;
}

// Programs saved by the program-file writer: the sample of every item type, and its first
// item alone.
std::vector<SignProgram> samplePrograms(const fs::path& folder)
{
    SignProgram all = test::sampleProgram(folder);
    SignProgram one = all;
    // The copy keeps every slot, but only the first count slots are used as items (see signSeeds),
    // so count 1 leaves the first item alone.
    one.count = 1;
    return {all, one};
}

void programFileSeeds(SeedDir& out, const fs::path& work, const fs::path& samples)
{
    int n = 0;
    for (const SignProgram& program : samplePrograms(work)) {
        test::MapSettings settings;
        // The index n gives each program its own PROGRAM<n>.db in the work folder.
        const fs::path db = work / ("PROGRAM" + std::to_string(n) + ".db");
        // A failed save throws, and main reports it and returns 1.
        if (!saveProgramFile(db, program, work, settings).ok())
            throw std::runtime_error("the sample program cannot be saved");
        const std::string table = readAll(db);
        // The blob file sits next to the table with the .mb extension. readAll gives an empty
        // string when it is absent. A std::string always converts to an engaged optional, so
        // withMb below adds the seam even then.
        const std::string blobs = readAll(fs::path(db).replace_extension(".mb"));
        // Each written program gives two seeds: the table with its blobs, and the table alone.
        out.add("program" + std::to_string(n) + ".db+mb", withMb(table, blobs));
        out.add("program" + std::to_string(n) + ".db", table);
        ++n;
    }
    // An empty path means no samples folder was given; a folder that is not there adds nothing.
    if (samples.empty() || !fs::is_directory(samples))
        return;
    for (const fs::directory_entry& e : fs::directory_iterator(samples)) {
        // The extension is compared in lower case, so ".DB" and ".Db" tables are taken too.
        if (lower(e.path().extension().string()) != ".db")
            continue;
        std::optional<std::string> mb;
        // All three spellings are tried. When several exist, or a file system that ignores case
        // matches all three, the last one found is read. mb stays empty when none exist, and the
        // table alone is added.
        for (const char* ext : {".mb", ".MB", ".Mb"})
            if (const fs::path p = fs::path(e.path()).replace_extension(ext); fs::exists(p))
                mb = readAll(p);
        out.add("sample-" + e.path().filename().string(), withMb(readAll(e.path()), mb));
    }
}

void profileSeeds(SeedDir& out, const std::vector<fs::path>& extraDirs)
{
    ProfileDocument doc;
    doc.set("port", "commport", "COM3");
    doc.set("port", "baud", "9600");
    doc.set("bright", "brightauto", "1");
    // The quotes are part of the stored value, so a quoted number is among the seeds.
    doc.set("bright", "bright", "\"2\"");
    doc.set("time", "starth1.1", "08");
    doc.set("Translations", "Tform1.btn1.Caption", "Envoy\xC3\xA9");
    doc.set("Message", "SendingOk", "Transfert termin\xC3\xA9 \xE2\x82\xAC");
    out.add("settings-1252.ini", doc.toBytes());
    // Only this value is added between the two snapshots, so the second seed shows how toBytes
    // writes a document holding text that Windows-1252 cannot encode.
    doc.set("Message", "portopenError", "\xC5\x90 \xD0\x96"); // outside Windows-1252
    out.add("settings-utf16.ini", doc.toBytes());
    // The text has a comment, spaces around a key, a single-quoted value, a section and key given
    // twice, a line with no '=', an unclosed '[', hex and negative numbers, and a trailing 0x1A
    // byte.
    out.add("by-hand.ini", ";comment\r\n  lead = 'x' \r\n[a]\r\nk=\"v\"\r\n[a]\r\nk=2\r\n"
                           "key only\r\n[broken\r\n[b]\r\nn=0x1A\r\nm=-5\r\n\x1A");
    out.add("utf8-bom.ini", "\xEF\xBB\xBF[s]\nk=caf\xC3\xA9\n");
    // The explicit length of 16 is needed because the text holds NUL bytes. Without it the
    // constructor would stop at the first NUL and keep only the two mark bytes.
    out.add("utf16be-bom.ini", std::string("\xFE\xFF\0[\0s\0]\0\n\0k\0=\0v", 16));
    for (const fs::path& dir : extraDirs) {
        if (!fs::is_directory(dir))
            continue;
        // Files in subfolders are taken as well, but names keep only the file name.
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file())
                out.add("file-" + e.path().filename().string(), readAll(e.path()));
    }
}

void signSeeds(SeedDir& out, const fs::path& work)
{
    // Four bytes choose the chunks (see SignDecoderFuzz.cpp); 0 and 1 give both ways.
    const std::string address(test::kSignAddress);
    // One line holds the preamble followed by four command payloads back to back.
    ByteString line(wire::kPreamble);
    line += clockPayload(address, LocalDateTime{2024, 3, 1, 5, 8, 30, 15});
    line += brightnessPayload(address, 2);
    line += schedulePayload(address, std::string(112, '0'));
    line += displayStylePayload(address, 3);
    out.add("commands-a", std::string(4, '\0') + line);
    // The first prefix byte differs from the seed above; the line after it is the same.
    out.add("commands-b", std::string("\1\0\0\0", 4) + line);

    SignProgram program = test::sampleProgram(work);
    // Only the first count slots are the program's items.
    std::vector<ProgramItem> items(program.slots.begin(), program.slots.begin() + program.count);
    const DotImage picture(96, 16);
    ByteString upload(wire::kPreamble);
    for (const ByteString& record :
         test::bytesOf(test::recordsOf(items, test::signContext(), picture)))
        upload += record;
    // The records are followed by the record end and the start-display bytes, in that order.
    upload += wire::kRecordEnd;
    upload += wire::kStartDisplay;
    out.add("upload", std::string(4, '\0') + upload);
    // Junk bytes and the first 40 bytes of the upload, a record broken off, come before the whole
    // upload. The decoder therefore meets bytes that make no full upload ahead of one that does.
    out.add("upload-noise",
            std::string("\3\0\0\0", 4) + "\xFF\x00 noise" + upload.substr(0, 40) + upload);
}

void jsonSeeds(SeedDir& out, const fs::path& work)
{
    for (const SignProgram& program : samplePrograms(work))
        out.add("program" + std::to_string(program.count) + ".json",
                cli::programToJson(program).dump(1));
    out.add("minimal.json", R"({"items": [{"itemtype": 0, "text": "A"}]})");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: fuzz_seeds OUTDIR [PARADOX_SAMPLES_DIR] [PROFILE_DIR...]\n";
        // Exit code 2 tells a usage error apart from a failed run, which returns 1.
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path samples = argc > 2 ? fs::path(argv[2]) : fs::path();
    // Profile folders are argv[3] onward. std::min keeps the start inside the array: with argc 2
    // the range is argv+2 to argv+2, which is empty; with argc 5 it is argv[3] and argv[4].
    std::vector<fs::path> profileDirs(argv + std::min(argc, 3), argv + argc);
    const fs::path work = root / "work";
    // All of OUTDIR is deleted first, so no seed from an earlier run stays behind.
    fs::remove_all(root);
    // The work folder holds the program files written on the way; programFileSeeds, signSeeds and
    // jsonSeeds all use it.
    fs::create_directories(work);
    try {
        SeedDir programs(root, "programfile");
        programFileSeeds(programs, work, samples);
        SeedDir profiles(root, "profile");
        profileSeeds(profiles, profileDirs);
        SeedDir lines(root, "sign_decoder");
        signSeeds(lines, work);
        SeedDir json(root, "program_json");
        jsonSeeds(json, work);
        std::cout << "seeds: programfile " << programs.count() << ", profile " << profiles.count()
                  << ", sign_decoder " << lines.count() << ", program_json " << json.count()
                  << "\n";
    } catch (const std::exception& e) {
        std::cerr << "fuzz_seeds: " << e.what() << "\n";
        return 1;
    }
    // The work folder is removed only after success. After an exception the return above leaves
    // it, and the seeds written so far, in place.
    fs::remove_all(work);
    return 0;
}
