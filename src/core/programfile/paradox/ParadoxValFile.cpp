// Layout of the .VAL file (little-endian), as the engine writes it for level 5 tables:
//   0x00 the table header's change counter (its byte 0x2E)
//   0x01 file version (0x0B)
//   0x02 number of check entries
//   0x03 six bytes copied from the table header at 0x60 (update stamp, next field number)
//   0x09 u32 offset of the footer
//   0x0D u32 offset of referential-integrity data (0: none)
//   0x35 check entries of 28 bytes: column index (from 0), picture length, required flag,
//        lookup flags, then six u32 pointers to lookup, minimum, maximum, default and
//        picture data (0 when absent; the data would follow the entry)
//   footer: u16 column count, u16 0, u16 size of the names that follow the type list
//        (79-byte table name plus the NUL-ended column names), u16 column numbers from 1,
//        (type, size) per column, the table name in 79 bytes, the column names.
#include "core/programfile/paradox/ParadoxValFile.h"

#include "core/programfile/paradox/ParadoxBytes.h"

#include <cstdint>

namespace riveruz::paradox {
namespace {

constexpr std::uint8_t kValVersion = 0x0B;
constexpr std::size_t kEntriesAt = 0x35;
constexpr std::size_t kEntrySize = 28;
constexpr std::size_t kTableNameSize = 79;

} // namespace

std::string buildValFile(const TableContent& content, std::string_view dbHeader)
{
    std::size_t checks = 0;
    for (const Field& f : content.fields)
        checks += f.required ? 1 : 0;

    std::string val(kEntriesAt + checks * kEntrySize, '\0');
    bytes::put8(val, 0x00, bytes::u8(dbHeader, 0x2E));
    bytes::put8(val, 0x01, kValVersion);
    bytes::put8(val, 0x02, static_cast<unsigned>(checks));
    for (std::size_t i = 0; i < 6; ++i)
        val[0x03 + i] = dbHeader[0x60 + i];
    bytes::put32le(val, 0x09, static_cast<std::uint32_t>(val.size()));

    std::size_t entry = kEntriesAt;
    for (std::size_t i = 0; i < content.fields.size(); ++i) {
        if (!content.fields[i].required)
            continue;
        bytes::put8(val, entry + 0, static_cast<unsigned>(i)); // column index from 0
        bytes::put8(val, entry + 2, 1);                        // required
        entry += kEntrySize;
    }

    std::string names;
    for (const Field& f : content.fields) {
        names += f.name;
        names.push_back('\0');
    }
    std::string footer(6, '\0');
    bytes::put16le(footer, 0, static_cast<unsigned>(content.fields.size()));
    bytes::put16le(footer, 4, static_cast<unsigned>(kTableNameSize + names.size()));
    for (std::size_t i = 0; i < content.fields.size(); ++i) {
        footer.push_back(static_cast<char>((i + 1) & 0xFF));
        footer.push_back(static_cast<char>((i + 1) >> 8));
    }
    for (const Field& f : content.fields) {
        footer.push_back(static_cast<char>(f.type));
        footer.push_back(static_cast<char>(f.size));
    }
    std::string tableName = content.tableName.substr(0, kTableNameSize - 1);
    tableName.resize(kTableNameSize, '\0');
    footer += tableName;
    footer += names;
    return val + footer;
}

} // namespace riveruz::paradox
