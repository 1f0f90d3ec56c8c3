// Item records as the editor sends them, for the virtual sign's tests: built here from the
// shared layout (core/upload/ItemRecordLayout.h) until the editor's own record builder is
// in place, at which point the tests should take their records from it instead.
#pragma once

#include "core/link/Bytes.h"
#include "core/link/WireConstants.h"
#include "core/model/ProgramItem.h"
#include "core/upload/DotImage.h"
#include "core/upload/ItemRecordLayout.h"

#include <vector>

namespace riveruz::test {

namespace ir = itemrecord;

struct RecordContext
{
    std::string address = "SIGN000001";
    int signLength = 3;
    std::uint8_t ctimeflag = 1;
};

// Bytes 0..40 of an item record.
inline ByteString itemHeader(const RecordContext& ctx, std::uint8_t sequence,
                             const ProgramItem& item, std::uint8_t wireType, std::uint8_t part)
{
    ByteString r;
    r.append(wire::kAddressMark);
    r.append(ctx.address);
    appendByte(r, sequence);
    appendByte(r, item.flag);
    for (const std::uint8_t b : item.date_time)
        appendByte(r, b);
    appendByte(r, ctx.ctimeflag);
    r.append(4, '\0');
    appendByte(r, item.active ? 0 : 1);
    appendByte(r, item.inmode);
    appendByte(r, item.outmode);
    appendByte(r, static_cast<unsigned>(item.staticflag * 128 + item.inspeed));
    appendByte(r, item.stoptime);
    appendByte(r, ir::sizeAndLength(ctx.signLength, item.fontcode));
    appendByte(r, wireType);
    appendByte(r, part);
    return r;
}

inline ByteString finishItem(ByteString header, std::string_view data)
{
    header.append(data);
    appendByte(header, checksum(data));
    header.append(wire::kItemEnd);
    return header;
}

// Wire type and data of an item that is not a picture.
inline std::pair<std::uint8_t, ByteString> wireTypeAndData(const ProgramItem& item)
{
    switch (item.itemtype) {
    case itemtype::kPlainText: {
        ByteString text;
        for (const char c : item.text)
            if (c != '\r' && c != '\n')
                text.push_back(c);
        return {ir::kWirePlainText, text};
    }
    case itemtype::kDate:
        return {ir::kWireDate, ByteString(1, wireByte(ir::kWireDate))};
    case itemtype::kHeure:
        return {ir::kWireTime, ByteString(1, wireByte(ir::kWireTime))};
    case itemtype::kTemperature:
        return {ir::kWireTemperature, ByteString(1, wireByte(ir::kWireTemperature))};
    default:
        return {item.itemtype, ByteString(1, wireByte(item.itemtype))};
    }
}

inline ByteString simpleItemRecord(const RecordContext& ctx, std::uint8_t sequence,
                                   const ProgramItem& item)
{
    const auto [type, data] = wireTypeAndData(item);
    return finishItem(itemHeader(ctx, sequence, item, type, ir::kSinglePart), data);
}

// Band by band, column group by column group, row by row; a dot is lit from red 160 on.
inline ByteString pictureBytes(const DotImage& image)
{
    ByteString s;
    for (int b = 0; b < image.height() / 16; ++b)
        for (int g = 0; g < image.width() / 8; ++g)
            for (int r = 0; r < 16; ++r) {
                unsigned byte = 0;
                for (int k = 0; k < 8; ++k)
                    if (image.at(8 * g + k, 16 * b + r).r >= ir::kLitRedThreshold)
                        byte |= 0x80u >> k;
                appendByte(s, byte);
            }
    return s;
}

// The part records of a picture item; `sequence` is the number before the item and ends
// as the last number the item used.
inline std::vector<ByteString> pictureRecords(const RecordContext& ctx, std::uint8_t& sequence,
                                              const ProgramItem& item, const DotImage& image)
{
    const ByteString s = pictureBytes(image);
    const int c = image.width() / ir::kPartColumns;
    std::vector<ByteString> records;
    ++sequence;
    for (int j = 0; j < c; ++j) {
        if (c > 8 && j == 8)
            ++sequence;
        const std::uint8_t type =
            c <= 8 ? ir::kWirePicture : (j < 8 ? ir::kWirePictureFirst : ir::kWirePictureRest);
        const auto from = static_cast<std::size_t>(j) * ir::kPartBytes;
        const ByteString data = from < s.size() ? s.substr(from, ir::kPartBytes) : ByteString();
        records.push_back(finishItem(
            itemHeader(ctx, sequence, item, type, static_cast<std::uint8_t>((16 * c + j) & 0xFF)),
            data));
    }
    return records;
}

// The data field of an item record.
inline ByteString recordData(std::string_view record)
{
    return ByteString(record.substr(ir::kData, record.size() - ir::kOverhead));
}

} // namespace riveruz::test
