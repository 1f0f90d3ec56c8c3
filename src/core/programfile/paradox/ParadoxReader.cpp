/*
 * Parses a Paradox .DB image in two passes. parseHeader checks the fixed header, sets up the
 * table's TextDecoder and builds the field list; readRows then walks the block chain from the
 * first block and decodes each record field by field. read() ties the two together, running the
 * caller's checkFields and header callback between them, and turns any failure into an empty table
 * plus one sentence. Alpha and integer columns are decoded here, BLOBs go through readBlob unless
 * deferred, and every other type stays as raw record bytes. Each offset taken from the file is
 * bounded by the header size, the file size or the block count before it is used.
 */
#include "core/programfile/paradox/ParadoxReader.h"

#include "core/programfile/paradox/ParadoxBytes.h"
#include "core/programfile/paradox/ParadoxCodePage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace riveruz::paradox {
namespace {

// Fixed header offsets (little-endian).
constexpr std::size_t kRecordSizeAt = 0x00;
constexpr std::size_t kHeaderSizeAt = 0x02;
constexpr std::size_t kFileTypeAt = 0x04;
constexpr std::size_t kBlockSizeAt = 0x05; // in KiB
constexpr std::size_t kRecordCountAt = 0x06;
constexpr std::size_t kFirstBlockAt = 0x0E;
constexpr std::size_t kFieldCountAt = 0x21;
constexpr std::size_t kOldEncryptionAt = 0x25; // Paradox 3; later versions hold FF00FF00
constexpr std::size_t kFileVersionAt = 0x39;
constexpr std::size_t kEncryptionAt = 0x5C;   // Paradox 4 and later
constexpr std::size_t kCodePageAt = 0x6A;     // Paradox 4 and later
constexpr std::size_t kOldFieldInfoAt = 0x58; // Paradox 3
constexpr std::size_t kFieldInfoAt = 0x78;    // Paradox 4 and later

constexpr std::uint8_t kIndexedTable = 0;
constexpr std::uint8_t kPlainTable = 2;
constexpr std::size_t kBlockHeaderSize = 6; // next, previous, offset of the last record

// Header values that are needed only while reading rows; the Table keeps what callers see.
struct Header
{
    std::size_t recordSize = 0;
    std::size_t headerSize = 0;
    std::size_t blockSize = 0;
    std::uint32_t recordCount = 0;
    unsigned firstBlock = 0;
};

std::string number(std::uint64_t v)
{
    return std::to_string(v);
}

// The bytes a field takes in the record. BCD fields declare their digits, not their size.
std::size_t storageSize(const Field& f)
{
    // A BCD value is one sign-and-scale byte plus 32 digits packed two to a byte, so 1 + 16 = 17
    // bytes, whatever its declared size.
    return f.type == fieldtype::kBcd ? 17u : static_cast<std::size_t>(f.size);
}

std::string checkFieldSize(const Field& f)
{
    const bool fourBytes = f.type == fieldtype::kLong || f.type == fieldtype::kAutoIncrement;
    // Sizes that would shift every later column are refused. Long and autoincrement must be 4,
    // short must be 2, a BLOB needs at least its 10-byte descriptor, and only BCD may be 0.
    if ((fourBytes && f.size != 4) || (f.type == fieldtype::kShort && f.size != 2) ||
        (fieldtype::isBlob(f.type) && f.size < kBlobDescriptorSize) ||
        (f.size == 0 && f.type != fieldtype::kBcd))
        return "Its column \"" + f.name + "\" has an impossible size (" +
               number(static_cast<std::uint64_t>(f.size)) + " bytes).";
    return {};
}

std::string parseHeader(std::string_view db, Header& h, Table& t, TextDecoder& text)
{
    // 0x58 bytes cover every fixed offset read before headerSize is known to lie inside the file.
    // The reads at 0x5C, 0x6A and 0x78 wait for that check.
    if (db.size() < kOldFieldInfoAt)
        return "The file is too short to be a Paradox table.";
    t.fileVersion = bytes::u8(db, kFileVersionAt);
    if (t.fileVersion < 3 || t.fileVersion > 12)
        return "The file is not a Paradox table (unknown version byte " +
               number(static_cast<std::uint64_t>(t.fileVersion)) + ").";
    // Version bytes 3 and 4 mark Paradox 3 headers, whose encryption word and field list sit at
    // the older offsets.
    const bool modern = t.fileVersion >= 5;
    const std::uint8_t fileType = bytes::u8(db, kFileTypeAt);
    if (fileType != kIndexedTable && fileType != kPlainTable)
        return "The file is a Paradox index or another kind of Paradox file, not a table.";

    h.recordSize = bytes::u16le(db, kRecordSizeAt);
    h.headerSize = bytes::u16le(db, kHeaderSizeAt);
    h.blockSize = std::size_t{bytes::u8(db, kBlockSizeAt)} * 1024u;
    h.recordCount = bytes::u32le(db, kRecordCountAt);
    h.firstBlock = bytes::u16le(db, kFirstBlockAt);
    t.blockSize = static_cast<int>(h.blockSize);
    const std::size_t fieldInfo = modern ? kFieldInfoAt : kOldFieldInfoAt;
    if (h.headerSize < fieldInfo)
        return "The table header is damaged (it declares a size of " + number(h.headerSize) +
               " bytes).";
    if (h.headerSize > db.size())
        return "The file is cut short: its header alone should take " + number(h.headerSize) +
               " bytes, the file holds " + number(db.size()) + ".";
    if (h.blockSize == 0 || h.blockSize > 32u * 1024u)
        return "The table header is damaged (block size of " + number(h.blockSize) + " bytes).";
    // At least one record must fit beside the 6-byte block header. This keeps perBlock in readRows
    // above zero and the division there defined.
    if (h.recordSize == 0 || h.recordSize + kBlockHeaderSize > h.blockSize)
        return "The table header is damaged (record size of " + number(h.recordSize) +
               " bytes for blocks of " + number(h.blockSize) + ").";

    const std::uint32_t encryption = bytes::u32le(db, modern ? kEncryptionAt : kOldEncryptionAt);
    if (encryption != 0)
        return "The table is protected by a password; this program cannot read it.";
    if (modern && h.headerSize > kCodePageAt + 1)
        t.codePage = bytes::u16le(db, kCodePageAt);
    // The placeholder decoder from read() is replaced here, so field names and every later value
    // decode in the chosen page. textCodePage keeps that choice for the warning in read().
    text = TextDecoder(t.codePage);
    t.textCodePage = text.codePage();

    // Field list: (type, size) per field, a table-name pointer, one name pointer per field,
    // the table name (261 bytes from Paradox 7 on, 79 before), then the NUL-ended names.
    const std::size_t count = bytes::u16le(db, kFieldCountAt);
    const std::size_t tableNameSize = t.fileVersion >= 12 ? 261u : 79u;
    // This is where the first name starts, past the types, pointers and table name. For example,
    // version 12 with 3 fields gives 0x78 + 6 + 4 + 12 + 261 = 403.
    std::size_t at = fieldInfo + 2 * count + 4 + 4 * count + tableNameSize;
    if (count == 0 || at > h.headerSize)
        return "The table header is damaged (it declares " + number(count) + " columns).";
    std::size_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Field f;
        f.type = bytes::u8(db, fieldInfo + 2 * i);
        f.size = bytes::u8(db, fieldInfo + 2 * i + 1);
        // Each name must end with a NUL inside the header, so a missing terminator cannot carry
        // names into the block data.
        const std::size_t end = db.find('\0', at);
        if (end == std::string_view::npos || end >= h.headerSize)
            return "The table header is damaged (its column names run past the header).";
        f.name = text.decode(db.substr(at, end - at));
        at = end + 1;
        if (std::string why = checkFieldSize(f); !why.empty())
            return "The table header is damaged. " + why;
        sum += storageSize(f);
        t.fields.push_back(std::move(f));
    }
    // The fields must fill the record exactly, or every offset computed in readRows would be off.
    if (sum != h.recordSize)
        return "The table header is damaged: its columns take " + number(sum) +
               " bytes, its records " + number(h.recordSize) + ".";
    return {};
}

Value decodeValue(const Field& f, std::string_view v, TextDecoder& text,
                  std::optional<std::string_view> mb, bool deferBlobs)
{
    switch (f.type) {
    case fieldtype::kAlpha:
        // Text stops at the first NUL; a full-width value has none and takes every byte.
        return text.decode(v.substr(0, std::min(v.find('\0'), v.size())));
    case fieldtype::kLong:
    case fieldtype::kAutoIncrement:
        // All zero bytes mean blank; any other pattern goes to the sign-flipped integer decoding.
        if (bytes::allZero(v))
            return std::monostate{};
        return bytes::longField(v, 0);
    case fieldtype::kShort:
        if (bytes::allZero(v))
            return std::monostate{};
        return bytes::shortField(v, 0);
    default:
        if (fieldtype::isBlob(f.type) && !deferBlobs)
            return readBlob(v, mb);
        return RawValue{std::string(v)};
    }
}

std::string tooManyRows(const ReadLimits& limits)
{
    return limits.tooManyRows.empty()
               ? "The table holds more than " + number(limits.maxRows) + " rows."
               : limits.tooManyRows;
}

std::string readRows(std::string_view db, std::optional<std::string_view> mb, const Header& h,
                     const ReadLimits& limits, Table& t, TextDecoder& text, const RowSink* sink)
{
    std::size_t rowsRead = 0;
    // Only whole blocks after the header are counted; a trailing partial block is ignored.
    const std::size_t blocksInFile = (db.size() - h.headerSize) / h.blockSize;
    // Records per block: for example, 2048-byte blocks of 100-byte records give (2048 - 6) / 100 =
    // 20.
    const std::size_t perBlock = (h.blockSize - kBlockHeaderSize) / h.recordSize;
    // Both checks run before anything is decoded, so an absurd count costs no work.
    if (h.recordCount > blocksInFile * perBlock)
        return "The table header claims " + number(h.recordCount) +
               " records, but the file can hold at most " + number(blocksInFile * perBlock) +
               "; it is damaged or cut short.";
    if (h.recordCount > limits.maxRows)
        return tooManyRows(limits);
    if (h.firstBlock == 0) {
        if (h.recordCount != 0)
            return "The table header claims records but names no first block; it is damaged.";
        return {};
    }

    // Blocks are numbered from 1, so index 0 goes unused. Marking each visit bounds the walk to
    // blocksInFile steps.
    std::vector<bool> visited(blocksInFile + 1, false);
    unsigned block = h.firstBlock;
    while (block != 0) {
        if (block > blocksInFile)
            return "The table's block " + number(block) +
                   " lies past the end of the file; it is damaged or cut short.";
        if (visited[block])
            return "The table's chain of blocks loops back on itself; the file is damaged.";
        visited[block] = true;
        const std::size_t start = h.headerSize + (block - 1) * h.blockSize;
        // Block header: next block, previous block, offset of the last record (negative
        // when the block is empty).
        const unsigned next = bytes::u16le(db, start);
        const int lastOffset = bytes::s16le(db, start + 4);
        // lastOffset is the last record's offset from the first. For example, 300 with 100-byte
        // records gives 300 / 100 + 1 = 4 records.
        if (lastOffset >= 0) {
            const std::size_t records = static_cast<std::size_t>(lastOffset) / h.recordSize + 1;
            if (records > perBlock)
                return "The table's block " + number(block) +
                       " claims more records than it can hold; the file is damaged.";
            // rowsRead never exceeds maxRows, since each earlier block passed this test, so the
            // subtraction cannot wrap.
            if (records > limits.maxRows - rowsRead)
                return tooManyRows(limits);
            for (std::size_t r = 0; r < records; ++r) {
                std::size_t at = start + kBlockHeaderSize + r * h.recordSize;
                Row row;
                row.reserve(t.fields.size());
                for (const Field& f : t.fields) {
                    const std::size_t size = storageSize(f);
                    row.push_back(decodeValue(f, db.substr(at, size), text, mb, limits.deferBlobs));
                    at += size;
                }
                ++rowsRead;
                // With no sink, rows stay in the table. A sink without a row function drops them,
                // which leaves a pass that only checks the file.
                if (!sink)
                    t.rows.push_back(std::move(row));
                else if (sink->row)
                    sink->row(std::move(row));
            }
        }
        block = next;
    }
    // A count that disagrees with the chain is only a warning, because the rows come from the
    // chain.
    if (rowsRead != h.recordCount)
        t.warnings.push_back("The table header counts " + number(h.recordCount) +
                             " records, its blocks hold " + number(rowsRead) +
                             "; all rows of the blocks were read.");
    return {};
}

} // namespace

// Only A-Z are folded, so the bytes of UTF-8 letters must match exactly.
int Table::fieldIndex(std::string_view name) const
{
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& n = fields[i].name;
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(),
                       [&](char a, char b) { return lower(a) == lower(b); }))
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

ReadResult read(std::string_view db, std::optional<std::string_view> mb, const ReadLimits& limits,
                const RowSink* sink)
{
    ReadResult result;
    Header h;
    // Code page 0 gives a 437 decoder until parseHeader installs the table's own.
    TextDecoder text(0);
    result.error = parseHeader(db, h, result.table, text);
    if (result.error.empty() && limits.checkFields)
        result.error = limits.checkFields(result.table.fields);
    if (result.error.empty() && sink && sink->header)
        sink->header(result.table);
    if (result.error.empty())
        result.error = readRows(db, mb, h, limits, result.table, text, sink);
    if (!result.error.empty()) {
        // A failed read returns no fields, rows or warnings, only the sentence.
        result.table = Table{};
        return result;
    }
    Table& t = result.table;
    // Version 5 and later can record a page, so 0 there earns a warning; Paradox 3 headers never
    // hold one.
    if (t.codePage == 0 && t.fileVersion >= 5)
        t.warnings.push_back("The table records no code page; its text was read as DOS code "
                             "page 437.");
    else if (t.codePage != 0 && t.textCodePage != t.codePage)
        t.warnings.push_back("The table uses code page " +
                             number(static_cast<std::uint64_t>(t.codePage)) +
                             ", which this program does not know; its text "
                             "was read as Windows-1252 and letters outside ASCII may be wrong.");
    return result;
}

} // namespace

ReadResult readTable(std::string_view db, std::optional<std::string_view> mb,
                     const ReadLimits& limits)
{
    return read(db, mb, limits, nullptr);
}

ReadResult readTable(std::string_view db, std::optional<std::string_view> mb,
                     const ReadLimits& limits, const RowSink& sink)
{
    return read(db, mb, limits, &sink);
}

} // namespace riveruz::paradox
