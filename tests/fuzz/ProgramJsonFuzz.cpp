// The command line's JSON import over any text, parsed as the command line parses it.
//
// The reader answers every document with a program or a sentence, never an exception (the
// command line's net for one is not a way to report errors); a program it accepts holds 1..40
// items, and written out as JSON and read again it is the same program.
#include "FuzzInput.h"
#include "ProgramJson.h"

namespace {

using namespace riveruz;
using riveruz::fuzz::check;

bool sameProgram(const SignProgram& a, const SignProgram& b)
{
    if (a.count != b.count || a.TimeSect != b.TimeSect || a.Bright != b.Bright ||
        a.Ctimeflag != b.Ctimeflag)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (!(a.item(i) == b.item(i)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(fuzz::asText(data, size));
    } catch (const nlohmann::json::exception&) {
        return 0; // not JSON, or a number beyond a double: refused before the reader
    }
    const cli::ProgramFromJson read = cli::programFromJson(doc);
    if (!read.program) {
        check(!read.error.empty(), "a refused program without a reason");
        return 0;
    }
    const SignProgram& program = *read.program;
    check(program.count >= 1 && program.count <= kMaxItems, "a program of no items or too many");
    const cli::ProgramFromJson again = cli::programFromJson(cli::programToJson(program));
    check(again.program.has_value(), "a program written as JSON is refused");
    check(sameProgram(*again.program, program), "a program written as JSON reads otherwise");
    return 0;
}
