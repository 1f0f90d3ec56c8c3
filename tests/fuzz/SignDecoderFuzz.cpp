// The virtual sign's record decoder over any line, fed in chunks of any size with the line
// falling quiet at any point. Input: four bytes that choose the chunks and the quiet points,
// then the line.
//
// Every byte of the line comes out exactly once, in order: the records and the skipped runs
// put together are the line. Without quiet points, the records do not depend on the chunks:
// the line fed in one piece gives the same records (skipped runs may be cut differently).
#include "FuzzInput.h"
#include "engine/RecordDecoder.h"

#include <string>
#include <vector>

namespace {

using namespace riveruz::sign;
using riveruz::fuzz::check;

struct Decoded
{
    std::string bytes;                   // every record's raw bytes, in order
    std::vector<ReceivedRecord> records; // without the skipped runs
};

void collect(Decoded& d, std::vector<ReceivedRecord> out)
{
    for (ReceivedRecord& r : out) {
        check(!r.raw.empty(), "a record that took no bytes");
        d.bytes += r.raw;
        if (r.kind != RecordKind::Skipped)
            d.records.push_back(std::move(r));
    }
}

bool sameRecords(const std::vector<ReceivedRecord>& a, const std::vector<ReceivedRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].raw != b[i].raw || a[i].address != b[i].address ||
            a[i].rightAnswer != b[i].rightAnswer || a[i].problem != b[i].problem)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t state = 0x9E3779B9u;
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        state = state * 31u + data[i] + 1u;
    const std::string_view line =
        riveruz::fuzz::asText(data, size).substr(std::min<std::size_t>(size, 4));
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const bool quietPoints = (state & 3u) == 0;

    RecordDecoder decoder;
    Decoded chunked;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t chunk = std::min<std::size_t>(line.size() - at, 1 + next() % 48);
        collect(chunked, decoder.feed(line.substr(at, chunk)));
        at += chunk;
        if (quietPoints && next() % 4 == 0)
            collect(chunked, decoder.lineIdle());
    }
    collect(chunked, decoder.lineIdle());
    check(!decoder.hasPartialRecord(), "bytes held back after the line fell quiet");
    check(chunked.bytes == line, "the records and skipped bytes are not the line");

    if (!quietPoints) {
        RecordDecoder whole;
        Decoded once;
        collect(once, whole.feed(line));
        collect(once, whole.lineIdle());
        check(sameRecords(once.records, chunked.records), "the records depend on the chunks");
    }
    return 0;
}
