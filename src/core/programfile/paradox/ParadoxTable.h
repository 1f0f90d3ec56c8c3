// A Paradox table as this program reads and writes it: field definitions and rows of values.
//
// Program files are Paradox tables, exchanged with installations that create them through
// the Borland Database Engine. We read and write the format ourselves (see ParadoxReader.h
// and ParadoxWriter.h for why) and keep to what program files need: alpha, long integer and
// graphic BLOB columns. The reader accepts any table a real installation may have written and
// decodes the other common types as far as program files could ever hold them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace riveruz::paradox {

// Field type codes as they appear in the table header.
namespace fieldtype {
inline constexpr std::uint8_t kAlpha = 0x01;
inline constexpr std::uint8_t kShort = 0x03;
inline constexpr std::uint8_t kLong = 0x04;
inline constexpr std::uint8_t kMemo = 0x0C;
inline constexpr std::uint8_t kBlob = 0x0D;
inline constexpr std::uint8_t kFormattedMemo = 0x0E;
inline constexpr std::uint8_t kOle = 0x0F;
inline constexpr std::uint8_t kGraphic = 0x10;
inline constexpr std::uint8_t kAutoIncrement = 0x16;
inline constexpr std::uint8_t kBcd = 0x17;

constexpr bool isBlob(std::uint8_t t)
{
    return t >= kMemo && t <= kGraphic;
}
} // namespace fieldtype

// Bytes a BLOB column takes in the record after its leader: offset|index, length, modification.
inline constexpr int kBlobDescriptorSize = 10;

struct Field
{
    std::string name;
    std::uint8_t type = fieldtype::kAlpha;
    int size = 0;          // as declared in the header (BLOB: leader + 10)
    bool required = false; // written into the .VAL file; the reader leaves it false

    bool operator==(const Field&) const = default;
};

// The data of a BLOB column. When the data cannot be read (a missing .MB, a pointer past its
// end), error says why and bytes is empty; the rest of the table stays readable.
struct Blob
{
    std::string bytes;
    std::string error;

    bool operator==(const Blob&) const = default;
};

// A value of a type this reader does not decode, kept as the record's bytes.
struct RawValue
{
    std::string bytes;

    bool operator==(const RawValue&) const = default;
};

// One value: blank (monostate), alpha text (UTF-8; a blank alpha reads as empty text),
// an integer (long, short and autoincrement columns), a BLOB, or raw bytes.
using Value = std::variant<std::monostate, std::string, std::int32_t, Blob, RawValue>;
using Row = std::vector<Value>;

struct Table
{
    int fileVersion = 0;  // header byte 0x39: 3, 4 (Paradox 3), 5..9 (4), 10, 11 (5), 12 (7)
    int codePage = 0;     // as recorded in the header; 0 when the table records none
    int textCodePage = 0; // the code page its text was read in (see ParadoxCodePage.h)
    int blockSize = 0;    // bytes per data block
    std::vector<Field> fields;
    std::vector<Row> rows;             // in the order of the block chain
    std::vector<std::string> warnings; // things the user may want to know; the data was read

    // Index of the field with this name, compared without regard to ASCII case; -1 if none.
    int fieldIndex(std::string_view name) const;
};

} // namespace riveruz::paradox
