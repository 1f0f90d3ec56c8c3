// Runs the recorded cases of the Windows profile functions (../shared/ini-profile-cases:
// scripted reads and writes with the answers and the file bytes Windows produced) through
// the settings file's reader and writer, on a real file, and compares byte for byte.
//
// The recorded strings are Windows-1252 (the "A" functions); ours are UTF-8, so arguments
// and answers are converted. A recorded read used a buffer of BUFSIZE characters; ours
// returns whole strings, so where the buffer cut the answer we check that it is a prefix of
// ours (Windows also loses the last character to a closing quote there).
#include "core/base/CodePage.h"
#include "core/settings/Settings.h"
#include "support/SharedData.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

// isNull marks a bare word NULL, so a quoted "NULL" stays ordinary text.
struct Token
{
    bool isNull = false;
    std::string text; // bytes after unescaping
};

// Splits a script line into words and "quoted" strings with \r \n \t \" \\ \xHH escapes.
std::vector<Token> tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        // Runs of spaces separate tokens.
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Token token;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                char c = line[i++];
                // A backslash at the end of the line has nothing to escape and is kept as it is.
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    if (e == 'r')
                        c = '\r';
                    else if (e == 'n')
                        c = '\n';
                    else if (e == 't')
                        c = '\t';
                    else if (e == 'x') {
                        // Exactly two hex digits follow \x; for example \x41 gives 'A'.
                        c = static_cast<char>(
                            std::stoi(std::string(line.substr(i, 2)), nullptr, 16));
                        i += 2;
                    } else
                        c = e;
                }
                token.text.push_back(c);
            }
            // If the closing quote is missing, i passes the end and the outer loop stops.
            ++i; // closing quote
        } else {
            // A bare word runs to the next space or to the end of the line.
            const std::size_t end = std::min(line.find(' ', i), line.size());
            token.text = std::string(line.substr(i, end - i));
            token.isNull = token.text == "NULL";
            i = end;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

struct Step
{
    std::string command;
    std::vector<Token> args;
    std::string answer; // the recorded text after " -> "
};

struct Case
{
    std::string name;
    // Absent means no file exists before the first step.
    std::optional<std::string> initialBytes; // absent: no file
    std::vector<Step> steps;
};

std::vector<std::string> readLines(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<Case> loadCases(const fs::path& dir)
{
    // A line such as "foo:3 -> ok=1" gives the key "foo:3" (up to the first space) and the answer
    // "ok=1".
    std::map<std::string, std::string> answers; // "case:n" -> answer
    for (const std::string& line : readLines(dir / "answers.txt")) {
        const std::size_t colonSpace = line.find(' ');
        const std::size_t arrow = line.find(" -> ");
        if (colonSpace != std::string::npos && arrow != std::string::npos)
            answers[line.substr(0, colonSpace)] = line.substr(arrow + 4);
    }
    std::vector<Case> cases;
    Case* current = nullptr;
    for (const std::string& line : readLines(dir / "cases.txt")) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<Token> tokens = tokenize(line);
        const std::string command = tokens[0].text;
        tokens.erase(tokens.begin());
        if (command == "case") {
            // A case line opens a new case; init and step lines attach to it until the next one,
            // and current is re-taken after each push_back because the vector may move its
            // elements.
            cases.push_back({tokens[0].text, std::nullopt, {}});
            current = &cases.back();
        } else if (command == "init") {
            // "none" means the case starts with no file.
            if (tokens[0].text != "none")
                current->initialBytes = tokens[0].text;
        } else if (command != "end") {
            // Steps are numbered from 1 within each case, matching the answer keys; a step with no
            // recorded answer gets an empty string from operator[].
            const std::string id = current->name + ":" + std::to_string(current->steps.size() + 1);
            current->steps.push_back({command, tokens, answers[id]});
        }
    }
    return cases;
}

std::string utf8(const Token& t)
{
    // Script bytes are Windows-1252 and settings take UTF-8.
    return *decodeCodePage(1252, t.text);
}

// The recorded answer of a read: `N "TEXT"`.
std::string recordedText(const std::string& answer)
{
    // The answer reads N "TEXT"; tokenizing from the first quote yields the unescaped TEXT.
    const std::size_t quote = answer.find('"');
    return tokenize(answer.substr(quote))[0].text;
}

std::string printable(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so the output is unambiguous; a carriage return prints
        // as \x0D.
        if (b >= 0x20 && b < 0x7F && c != '\\') {
            out.push_back(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

void runCase(const Case& c, const fs::path& file)
{
    // Each case starts from no file, or from exactly its initial bytes.
    fs::remove(file);
    if (c.initialBytes)
        std::ofstream(file, std::ios::binary) << *c.initialBytes;
    std::vector<std::string> log;
    const Settings settings(file, std::make_shared<DiskFileStore>(),
                            [&](std::string_view m) { log.emplace_back(m); });

    for (std::size_t n = 0; n < c.steps.size(); ++n) {
        const Step& step = c.steps[n];
        SCOPED_TRACE(c.name + ":" + std::to_string(n + 1) + " " + step.command);
        const auto& a = step.args;
        if (step.command == "gets") {
            const std::string ours =
                encodeCp1252(settings.load().getString(utf8(a[0]), utf8(a[1]), utf8(a[2]))).bytes;
            const std::string recorded = recordedText(step.answer);
            // The recorded count N must equal the decoded text's length, which checks that the
            // answer line was parsed correctly.
            EXPECT_EQ(std::to_string(recorded.size()),
                      step.answer.substr(0, step.answer.find(' ')));
            const std::size_t buffer = std::stoul(a[3].text);
            // Where the buffer cut the answer only a prefix is compared: with a buffer of 10 and
            // our 9 characters, the recorded text must match our start and hold at least 8
            // characters.
            if (ours.size() + 1 >= buffer) {
                EXPECT_EQ(ours.substr(0, recorded.size()), recorded);
                EXPECT_GE(recorded.size() + 2, buffer);
            } else {
                EXPECT_EQ(printable(ours), printable(recorded));
            }
        } else if (step.command == "geti") {
            const std::uint32_t ours =
                settings.load().getInt(utf8(a[0]), utf8(a[1]), std::stoi(a[2].text));
            EXPECT_EQ(std::to_string(ours), step.answer.substr(0, step.answer.find(' ')));
        } else if (step.command == "write") {
            // A NULL key removes the section and a NULL value removes the key, as in the Windows
            // profile write call; otherwise the value is set.
            const bool stored = settings.update([&](ProfileDocument& doc) {
                if (a[1].isNull)
                    return doc.removeSection(utf8(a[0]));
                if (a[2].isNull)
                    return doc.removeKey(utf8(a[0]), utf8(a[1]));
                return doc.set(utf8(a[0]), utf8(a[1]), utf8(a[2]));
            });
            EXPECT_TRUE(stored);
            // Every recorded write succeeded on Windows.
            EXPECT_EQ(step.answer, "ok=1");
        } else if (step.command == "dump") {
            // "absent" means the steps so far must have left no file.
            if (step.answer == "absent") {
                EXPECT_FALSE(fs::exists(file));
            } else {
                std::ifstream in(file, std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(printable(bytes), printable(tokenize(step.answer)[0].text));
            }
        } else {
            ADD_FAILURE() << "unknown step " << step.command;
        }
    }
    // Settings must report nothing during a case; front() is streamed only when the log is not
    // empty.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST(ProfileCases, EveryRecordedCaseMatchesTheWindowsAnswers)
{
    RIVERUZ_REQUIRE_SHARED("ini-profile-cases");
    const std::vector<Case> cases = loadCases(test::sharedDir() / "ini-profile-cases");
    // The exact count catches a case file that was cut short or failed to parse.
    ASSERT_EQ(cases.size(), 21u);
    test::TempDir dir;
    // Every case reuses one path, which runCase removes first.
    for (const Case& c : cases)
        runCase(c, dir / "ziviroda.ini");
}

} // namespace
} // namespace riveruz
