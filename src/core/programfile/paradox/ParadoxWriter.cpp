/*
 * Builds the bytes of a new level-5 table. The .DB is always built, the .MB only when a graphic
 * column exists, and the .VAL only when some column is required. writeTable checks the columns and
 * code page first, sizes the .DB from the row count, and lets writeHeader fill the 2 KiB header.
 * It then encodes each row into its block slot, appending graphic data to the .MB as it comes and
 * storing the descriptor in the record. The first failing column or value ends the write with one
 * sentence and no files.
 */
#include "core/programfile/paradox/ParadoxWriter.h"

#include "core/programfile/paradox/ParadoxBytes.h"
#include "core/programfile/paradox/ParadoxCodePage.h"
#include "core/programfile/paradox/ParadoxLanguageDriver.h"
#include "core/programfile/paradox/ParadoxValFile.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace riveruz::paradox {
namespace {

constexpr std::size_t kHeaderSize = 0x800;
constexpr std::size_t kBlockSize = 2048;
constexpr std::size_t kBlockHeaderSize = 6;
constexpr std::size_t kFieldInfoAt = 0x78;
constexpr std::size_t kTableNameSize = 79;
constexpr std::size_t kMaxFieldNameSize = 25;
constexpr std::uint8_t kLevel5 = 0x0B;
// Room kept for the sort-order name; no name in the driver table is longer than 8 characters.
constexpr std::size_t kMaxSortOrderName = 8;
constexpr std::uint8_t kChangeCount = 1;
constexpr std::size_t kMbUnit = 4096;
constexpr std::uint16_t kBlobModification = 1;

// First bytes of the .MB header block as the engine writes it for a new table: type 0, one
// 4 KiB unit, modification count 1, then its block and suballocation sizes.
constexpr unsigned char kMbHeaderStart[] = {
    0x00, 0x01, 0x00, 0x01, 0x00, 0x82, 0x73, 0x02, 0x00, 0x29, 0x00, 0x00, 0x10, 0x00, 0x10,
    0x00, 0x10, 0x40, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA1, 0x02};

std::string columnError(const Field& f, std::string_view what)
{
    return "The column \"" + f.name + "\" " + std::string(what);
}

std::string rowError(const Field& f, std::size_t row, std::string_view what)
{
    return "Row " + std::to_string(row + 1) + ", column \"" + f.name + "\": " + std::string(what);
}

// Also yields the record size that the caller divides blocks by. The name length limit counts
// bytes of the string.
std::string checkFields(const std::vector<Field>& fields, std::size_t& recordSize)
{
    if (fields.empty() || fields.size() > 255)
        return "A table needs between 1 and 255 columns.";
    recordSize = 0;
    for (const Field& f : fields) {
        if (f.name.empty() || f.name.size() > kMaxFieldNameSize ||
            f.name.find('\0') != std::string::npos)
            return "The column name \"" + f.name + "\" is empty or longer than 25 characters.";
        // Only alpha, long and graphic columns are written. A graphic column gets no leader: its
        // 10 bytes are the descriptor alone.
        const bool ok = (f.type == fieldtype::kAlpha && f.size >= 1 && f.size <= 255) ||
                        (f.type == fieldtype::kLong && f.size == 4) ||
                        (f.type == fieldtype::kGraphic && f.size == kBlobDescriptorSize);
        if (!ok)
            return columnError(f, "has a type or size this writer does not support.");
        recordSize += static_cast<std::size_t>(f.size);
    }
    // A record must fit in 2048 - 6 = 2042 bytes beside the block header.
    if (recordSize + kBlockHeaderSize > kBlockSize)
        return "The columns take more bytes than a block of the table holds.";
    // Each field costs 8 bytes: type and size, a name pointer and a field number. For example,
    // names "A" and "BB" give 0x78 + 16 + 4 + 79 + 9 + 2 + 3 = 233.
    std::size_t listSize =
        kFieldInfoAt + 8 * fields.size() + 4 + kTableNameSize + kMaxSortOrderName + 1;
    for (const Field& f : fields)
        listSize += f.name.size() + 1;
    if (listSize > kHeaderSize)
        return "The column names do not fit into the table header.";
    return {};
}

// Appends a BLOB to the .MB file as a single-BLOB block (type 2) and returns its descriptor
// offset|0xFF. Data is padded to whole 4 KiB units.
std::uint32_t appendBlob(std::string& mb, std::string_view data)
{
    const std::size_t start = mb.size();
    // 9 header bytes plus the data, rounded up to 4 KiB units. For example, 5000 bytes give (9 +
    // 5000 + 4095) / 4096 = 2 units, or 8192 bytes.
    const std::size_t units = (9 + data.size() + kMbUnit - 1) / kMbUnit;
    mb.resize(start + units * kMbUnit, '\0');
    bytes::put8(mb, start + 0, 2);                                          // single BLOB block
    bytes::put16le(mb, start + 1, static_cast<unsigned>(units));            // size in 4 KiB units
    bytes::put32le(mb, start + 3, static_cast<std::uint32_t>(data.size())); // BLOB length
    bytes::put16le(mb, start + 7, kBlobModification);                       // modification number
    mb.replace(start + 9, data.size(), data);
    // The .MB only grows in whole units from a 4096-byte header, so the low byte of start is 0 and
    // the OR only sets the index byte.
    return static_cast<std::uint32_t>(start) | 0xFFu;
}

std::string encodeValue(const Field& f, const Value& v, std::size_t row, std::string& record,
                        std::size_t at, std::string& mb, CodePageCodec& text, int codePage)
{
    // The record arrives zeroed, so leaving it untouched stores blank.
    if (std::holds_alternative<std::monostate>(v)) {
        if (f.required)
            return rowError(f, row, "a value is required.");
        return {}; // all zero bytes: blank
    }
    if (f.type == fieldtype::kAlpha) {
        const auto* value = std::get_if<std::string>(&v);
        if (!value)
            return rowError(f, row, "text expected.");
        const EncodedText encoded = text.encode(*value);
        if (encoded.lossy)
            return rowError(f, row,
                            "code page " + std::to_string(codePage) +
                                " of the table cannot hold the characters " +
                                describeCharacters(encoded.missing) + ".");
        const std::string& stored = encoded.bytes;
        if (stored.find('\0') != std::string::npos)
            return rowError(f, row, "the text holds a NUL character.");
        // Length is measured in encoded bytes, so each double-byte character of 936 or 932 counts
        // twice.
        if (stored.size() > static_cast<std::size_t>(f.size))
            return rowError(f, row,
                            "the text is longer than " + std::to_string(f.size) + " characters.");
        if (stored.empty() && f.required)
            return rowError(f, row, "a value is required.");
        // Shorter text leaves zeros after it, where the reader stops.
        record.replace(at, stored.size(), stored);
        return {};
    }
    if (f.type == fieldtype::kLong) {
        const auto* number = std::get_if<std::int32_t>(&v);
        if (!number)
            return rowError(f, row, "a number expected.");
        // With its sign bit flipped, the minimum becomes 0x00000000, the blank pattern, and would
        // read back as no value.
        if (*number == std::numeric_limits<std::int32_t>::min())
            return rowError(f, row,
                            "the number -2147483648 cannot be stored (its bytes mean blank).");
        bytes::putLongField(record, at, *number);
        return {};
    }
    const auto* blob = std::get_if<Blob>(&v);
    if (!blob)
        return rowError(f, row, "BLOB data expected.");
    if (blob->bytes.empty()) {
        if (f.required)
            return rowError(f, row, "a value is required.");
        return {};
    }
    // Descriptor offsets are 32 bits; one unit of slack covers the padding appendBlob adds.
    if (mb.size() + blob->bytes.size() + kMbUnit >= std::numeric_limits<std::uint32_t>::max())
        return rowError(f, row, "the BLOB data of the table exceeds 4 GiB.");
    // The descriptor fills the whole field (offset|index, length, modification) and matches the
    // block header that appendBlob wrote.
    bytes::put32le(record, at, appendBlob(mb, blob->bytes));
    bytes::put32le(record, at + 4, static_cast<std::uint32_t>(blob->bytes.size()));
    bytes::put16le(record, at + 8, kBlobModification);
    return {};
}

// Writes into db, which must already hold the zeroed 2 KiB header. Blocks are laid out one after
// another, so the first is 1 and the last equals the count.
void writeHeader(const TableContent& content, std::size_t recordSize, std::size_t blocks,
                 std::string& db)
{
    const std::size_t n = content.fields.size();
    const LanguageDriver driver = languageDriverFor(content.codePage);
    bytes::put16le(db, 0x00, static_cast<unsigned>(recordSize));
    bytes::put16le(db, 0x02, kHeaderSize);
    bytes::put8(db, 0x04, 2);                 // table without primary index
    bytes::put8(db, 0x05, kBlockSize / 1024); // block size in KiB
    bytes::put32le(db, 0x06, static_cast<std::uint32_t>(content.rows.size()));
    bytes::put16le(db, 0x0A, static_cast<unsigned>(blocks)); // next block to use
    bytes::put16le(db, 0x0C, static_cast<unsigned>(blocks)); // blocks in use
    // An empty table names no first block, which the reader accepts only with a record count of 0.
    bytes::put16le(db, 0x0E, blocks ? 1u : 0u);              // first block
    bytes::put16le(db, 0x10, static_cast<unsigned>(blocks)); // last block
    bytes::put16le(db, 0x21, static_cast<unsigned>(n));      // number of fields
    bytes::put32le(db, 0x25, 0xFF00FF00u); // marks the encryption word as moved to 0x5C
    bytes::put8(db, 0x29, driver.sortOrder);
    bytes::put8(db, 0x2D, kChangeCount);
    bytes::put8(db, 0x2E, kChangeCount); // the .VAL file repeats this counter
    bytes::put8(db, 0x39, kLevel5);
    bytes::put16le(db, 0x3A, static_cast<unsigned>(blocks));
    bytes::put16le(db, 0x3E, 0x0F1F);
    bytes::put8(db, 0x56, 0x20);
    bytes::put16le(db, 0x58, 0x0100u | kLevel5);
    bytes::put16le(db, 0x5A, 0x0100u | kLevel5);
    // The stamp, together with the next field number after it, makes up the six bytes buildValFile
    // copies from 0x60.
    bytes::put32le(db, 0x60, content.updateStamp);
    bytes::put16le(db, 0x64, static_cast<unsigned>(n + 1)); // next field number
    bytes::put16le(db, 0x6A, static_cast<unsigned>(driver.codePage));
    bytes::put16le(db, 0x6C, 0x0101);
    bytes::put16le(db, 0x70, kChangeCount);

    // Field list: (type, size) per field, room for the engine's name pointers (zero on
    // disk), the table name, the NUL-ended field names, field numbers, sort-order name.
    std::size_t at = kFieldInfoAt;
    for (const Field& f : content.fields) {
        bytes::put8(db, at++, f.type);
        bytes::put8(db, at++, static_cast<unsigned>(f.size));
    }
    // Skips the table-name pointer and one pointer per field: 4 + 4n bytes, left zero.
    at += 4 + 4 * n;
    // At most 78 bytes are copied, so a NUL always ends the name within its 79.
    db.replace(at, std::min(content.tableName.size(), kTableNameSize - 1), content.tableName);
    at += kTableNameSize;
    for (const Field& f : content.fields) {
        db.replace(at, f.name.size(), f.name);
        at += f.name.size() + 1;
    }
    // This offset and the one at 0x6E are stored relative to 0x58.
    bytes::put16le(db, 0x66, static_cast<unsigned>(at - 0x58)); // where field numbers start
    for (std::size_t i = 0; i < n; ++i, at += 2)
        bytes::put16le(db, at, static_cast<unsigned>(i + 1));
    bytes::put16le(db, 0x6E, static_cast<unsigned>(at - 0x58)); // where the sort name starts
    db.replace(at, driver.sortOrderName.size(), driver.sortOrderName);
    at += driver.sortOrderName.size() + 1;
    // checkFields reserved room for everything written here, so at stays below 0x800.
    bytes::put16le(db, 0x51, static_cast<unsigned>(at)); // end of the field list
}

} // namespace

WriteResult writeTable(const TableContent& content)
{
    WriteResult result;
    std::size_t recordSize = 0;
    result.error = checkFields(content.fields, recordSize);
    if (!result.error.empty())
        return result;

    // A page may be writable yet have no converter on this system, so both are checked before
    // anything is built.
    if (!isWritableCodePage(content.codePage))
        return WriteResult{
            {}, "Tables are not written in code page " + std::to_string(content.codePage) + "."};
    const std::unique_ptr<CodePageCodec> text = openCodePage(content.codePage);
    if (!text)
        return WriteResult{{},
                           "This system cannot convert text to code page " +
                               std::to_string(content.codePage) + "."};

    bool hasBlob = false;
    for (const Field& f : content.fields)
        hasBlob = hasBlob || f.type == fieldtype::kGraphic;
    std::string mb;
    if (hasBlob) {
        // The .MB header takes the first 4 KiB unit, so every BLOB block starts at a multiple of
        // 4096.
        mb.assign(kMbUnit, '\0');
        for (std::size_t i = 0; i < sizeof kMbHeaderStart; ++i)
            mb[i] = static_cast<char>(kMbHeaderStart[i]);
    }

    // For example, alpha 40, long 4 and graphic 10 make 54-byte records: 2042 / 54 = 37 per block,
    // and 100 rows need (100 + 36) / 37 = 3 blocks.
    const std::size_t perBlock = (kBlockSize - kBlockHeaderSize) / recordSize;
    const std::size_t blocks = (content.rows.size() + perBlock - 1) / perBlock;
    // Block numbers are 16-bit fields in the header and in the block headers.
    if (blocks > 0xFFFF)
        return WriteResult{{}, "The table would need more blocks than a Paradox table holds."};
    std::string db(kHeaderSize + blocks * kBlockSize, '\0');
    writeHeader(content, recordSize, blocks, db);

    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        const Row& row = content.rows[r];
        // This is checked row by row, so a bad row found late discards the blocks already filled.
        if (row.size() != content.fields.size())
            return WriteResult{{},
                               "Row " + std::to_string(r + 1) + " has " +
                                   std::to_string(row.size()) + " values for " +
                                   std::to_string(content.fields.size()) + " columns."};
        const std::size_t block = r / perBlock; // from 0
        const std::size_t slot = r % perBlock;
        const std::size_t blockStart = kHeaderSize + block * kBlockSize;
        // next is block + 2 because blocks count from 1. previous is this block's index, which is
        // the number of the block before it, or 0 for the first block.
        if (slot == 0) {
            // Block header: next block, previous block (numbered from 1; 0 = none).
            bytes::put16le(db, blockStart,
                           block + 1 < blocks ? static_cast<unsigned>(block + 2) : 0u);
            bytes::put16le(db, blockStart + 2, static_cast<unsigned>(block));
        }
        // Offset of the last record in the block, so far.
        bytes::put16le(db, blockStart + 4, static_cast<unsigned>(slot * recordSize));
        std::size_t at = blockStart + kBlockHeaderSize + slot * recordSize;
        for (std::size_t c = 0; c < content.fields.size(); ++c) {
            std::string why =
                encodeValue(content.fields[c], row[c], r, db, at, mb, *text, content.codePage);
            if (!why.empty())
                return WriteResult{{}, why};
            at += static_cast<std::size_t>(content.fields[c].size);
        }
    }

    result.files.db = std::move(db);
    result.files.mb = std::move(mb);
    bool anyRequired = false;
    for (const Field& f : content.fields)
        anyRequired = anyRequired || f.required;
    // Built from the finished header, whose change counter and stamp the .VAL must repeat.
    if (anyRequired)
        result.files.val = buildValFile(content, result.files.db);
    return result;
}

} // namespace riveruz::paradox
