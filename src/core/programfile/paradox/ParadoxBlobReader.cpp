// BLOB data of Paradox tables. The record holds a leader (a copy of the first bytes of the
// data), then offset|index (u32), length (u32) and a modification number (u16), little-endian.
// The .MB file is made of 4 KiB units: a header block, then blocks of type 2 (one BLOB,
// index 0xFF in the record) and type 3 (up to 64 small BLOBs, the record's index picks a slot).
#include "core/programfile/paradox/ParadoxBytes.h"
#include "core/programfile/paradox/ParadoxReader.h"

#include <cstdint>
#include <string>

namespace riveruz::paradox {
namespace {

constexpr std::uint32_t kMbUnit = 4096;
constexpr std::uint8_t kSingleBlobBlock = 2;
constexpr std::uint8_t kSubAllocatedBlock = 3;
constexpr std::uint32_t kSingleBlobHeader = 9; // type, units (u16), length (u32), mod (u16)
constexpr std::uint32_t kSlotArrayStart = 12;
constexpr std::uint32_t kSlotSize = 5;
constexpr std::uint32_t kSlotCount = 64;

Blob failure(std::string why)
{
    return Blob{{}, std::move(why)};
}

Blob readSingleBlock(std::string_view mb, std::uint64_t block, std::uint32_t length)
{
    // Byte 0: type 2; 1..2: size in 4 KiB units; 3..6: BLOB length; 7..8: modification.
    if (block + kSingleBlobHeader > mb.size())
        return failure("its data lies past the end of the BLOB file (.MB)");
    if (bytes::u8(mb, block) != kSingleBlobBlock)
        return failure("its data block in the BLOB file (.MB) is not a data block");
    const std::uint64_t units = bytes::u16le(mb, block + 1);
    const std::uint32_t stored = bytes::u32le(mb, block + 3);
    if (stored != length)
        return failure("the BLOB file (.MB) gives it another length than the table");
    if (kSingleBlobHeader + std::uint64_t{length} > units * kMbUnit)
        return failure("its length exceeds its block in the BLOB file (.MB)");
    if (block + kSingleBlobHeader + length > mb.size())
        return failure("its data lies past the end of the BLOB file (.MB)");
    return Blob{std::string(mb.substr(block + kSingleBlobHeader, length)), {}};
}

Blob readSubAllocated(std::string_view mb, std::uint64_t block, unsigned slot, std::uint32_t length)
{
    // 12-byte block header, then 64 slots of 5 bytes: offset / 16 from the block start,
    // number of 16-byte chunks, modification (u16), bytes used in the last chunk (1..16).
    if (block + kMbUnit > mb.size())
        return failure("its data lies past the end of the BLOB file (.MB)");
    if (bytes::u8(mb, block) != kSubAllocatedBlock)
        return failure("its data block in the BLOB file (.MB) is not a shared data block");
    if (slot >= kSlotCount)
        return failure("it names a slot that a shared block of the BLOB file (.MB) lacks");
    const std::uint64_t at = block + kSlotArrayStart + kSlotSize * slot;
    const std::uint32_t start = bytes::u8(mb, at) * 16u;
    const std::uint32_t chunks = bytes::u8(mb, at + 1);
    const std::uint32_t lastChunk = bytes::u8(mb, at + 4);
    if (start == 0 || chunks == 0 || lastChunk == 0 || lastChunk > 16)
        return failure("its slot in the BLOB file (.MB) is empty");
    const std::uint32_t stored = (chunks - 1) * 16 + lastChunk;
    if (stored != length)
        return failure("the BLOB file (.MB) gives it another length than the table");
    if (start + stored > kMbUnit)
        return failure("its slot in the BLOB file (.MB) reaches past its block");
    return Blob{std::string(mb.substr(block + start, stored)), {}};
}

} // namespace

Blob readBlob(std::string_view field, std::optional<std::string_view> mb)
{
    if (field.size() < static_cast<std::size_t>(kBlobDescriptorSize))
        return failure("its column is too narrow for a BLOB");
    const std::size_t leaderSize = field.size() - kBlobDescriptorSize;
    const std::uint32_t pointer = bytes::u32le(field, leaderSize);
    const std::uint32_t length = bytes::u32le(field, leaderSize + 4);
    if (length == 0)
        return Blob{};
    if (pointer == 0) {
        // No .MB data: the whole value lives in the leader.
        if (length > leaderSize)
            return failure("it has a length but no data");
        return Blob{std::string(field.substr(0, length)), {}};
    }
    if (!mb)
        return failure("its BLOB file (.MB) is missing");
    const std::uint64_t block = pointer & 0xFFFFFF00u;
    const unsigned index = pointer & 0xFFu;
    if (index == 0xFF)
        return readSingleBlock(*mb, block, length);
    return readSubAllocated(*mb, block, index, length);
}

} // namespace riveruz::paradox
