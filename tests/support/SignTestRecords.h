// Item records from the editor's own builder, for the virtual sign's tests.
#pragma once

#include "core/base/Bytes.h"
#include "core/link/WireConstants.h"
#include "core/model/SignProgram.h"
#include "core/upload/ItemRecord.h"
#include "core/upload/ItemRecordLayout.h"

#include <vector>

namespace riveruz::test {

inline const ByteString kSignAddress = "SIGN000001";

inline RecordContext signContext(int signLength = 3, std::uint8_t ctimeflag = 1,
                                 std::string address = kSignAddress)
{
    RecordContext ctx;
    ctx.address = std::move(address);
    ctx.geometry.signLength = signLength;
    ctx.Ctimeflag = ctimeflag;
    return ctx;
}

// The records of a program of these items; every picture item shows `picture`.
inline std::vector<ItemRecord> recordsOf(const std::vector<ProgramItem>& items,
                                         const RecordContext& ctx, const DotImage& picture = {})
{
    SignProgram program;
    for (std::size_t i = 0; i < items.size(); ++i)
        program.item(static_cast<int>(i)) = items[i];
    program.count = static_cast<int>(items.size());
    return planItemRecords(
               program, ctx,
               [&](const std::string&, std::string*) { return std::optional<DotImage>(picture); })
        .records;
}

inline std::vector<ByteString> bytesOf(const std::vector<ItemRecord>& records)
{
    std::vector<ByteString> out;
    for (const ItemRecord& r : records)
        out.push_back(r.bytes);
    return out;
}

// An animation item record under a sequence number of the test's choosing.
inline ByteString animationRecord(const RecordContext& ctx, std::uint8_t sequence,
                                  std::uint8_t number)
{
    ProgramItem item;
    item.itemtype = number;
    return buildItemRecord(ctx, sequence, item, number, itemrecord::kSinglePart,
                           ByteString(1, static_cast<char>(number)));
}

// The data field of an item record.
inline ByteString recordData(std::string_view record)
{
    return ByteString(record.substr(itemrecord::kData, record.size() - itemrecord::kOverhead));
}

} // namespace riveruz::test
