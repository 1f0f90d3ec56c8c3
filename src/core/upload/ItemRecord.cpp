/*
 * Turns a sign program into the byte records sent to one target, in send order. planItemRecords
 * walks the committed items up to kMaxItems, gives each a sequence number, and passes either the
 * single-record content or each picture part to buildItemRecord, which lays out header, data,
 * checksum and item end as ItemRecordLayout describes. Pictures are loaded through the caller's
 * PictureLoader and cut by PictureData. Items that cannot be sent go into `skipped` with the index
 * of the record they would have preceded, so the sender can report them in place.
 */
#include "core/upload/ItemRecord.h"

#include "core/link/WireConstants.h"
#include "core/model/ItemFields.h"
#include "core/render/TexteLayout.h"
#include "core/upload/ItemRecordLayout.h"
#include "core/upload/PictureData.h"

namespace riveruz {

namespace {

std::uint8_t u8(unsigned v)
{
    // Keeps the low byte, so sums and counts past 255 wrap: 256 becomes 0, 320 becomes 64.
    return static_cast<std::uint8_t>(v & 0xFFu);
}

// Wire type and data field of an item that is not sent as a picture.
std::pair<std::uint8_t, ByteString> singleRecordContent(const ProgramItem& item)
{
    using namespace itemrecord;
    switch (item.itemtype) {
    case itemtype::kPlainText:
        // Only plain text carries a payload; date, time, temperature and animations send a single
        // data byte equal to their wire type.
        return {kWirePlainText, plainTextBytes(item.text)};
    case itemtype::kDate:
        return {kWireDate, ByteString(1, wireByte(kWireDate))};
    case itemtype::kHeure:
        return {kWireTime, ByteString(1, wireByte(kWireTime))};
    case itemtype::kTemperature:
        return {kWireTemperature, ByteString(1, wireByte(kWireTemperature))};
    default: // animations 1..36, and any other code, go out as themselves
        return {item.itemtype, ByteString(1, wireByte(item.itemtype))};
    }
}

} // namespace

ByteString buildItemRecord(const RecordContext& ctx, std::uint8_t sequence, const ProgramItem& item,
                           std::uint8_t wireType, std::uint8_t part, std::string_view data)
{
    ByteString r;
    r.reserve(itemrecord::kOverhead + data.size());
    r.append(wire::kAddressMark);         // 0: 0xFF 0x00
    // The address goes in at its own length; the following offsets hold only for a 10-character
    // address.
    r.append(ctx.address);                // 2: sign address
    appendByte(r, sequence);              // 12: item sequence number
    appendByte(r, item.flag);             // 13: validity flag
    for (std::uint8_t b : item.date_time) // 14: validity record, 14 BCD bytes
        appendByte(r, b);
    appendByte(r, ctx.Ctimeflag);         // 28: non-stop
    r.append(4, '\0');                    // 29: reserved
    appendByte(r, item.active ? 0u : 1u); // 33: inactive
    appendByte(r, item.inmode);           // 34: entry effect
    appendByte(r, item.outmode);          // 35: exit effect
    // Static items set the top bit over the speed: staticflag with inspeed 5 gives 0x80 + 5 = 133.
    appendByte(r, u8((item.staticflag ? itemrecord::kStaticBit : 0u) + item.inspeed)); // 36
    appendByte(r, item.stoptime);                                                      // 37: pause
    appendByte(r, itemrecord::sizeAndLength(ctx.geometry.signLength, item.fontcode));  // 38
    appendByte(r, wireType);       // 39: wire type
    appendByte(r, part);           // 40: part byte
    r.append(data);                // 41: data
    // The checksum covers the data field alone, and the same value is what planItemRecords stores
    // as the expected answer.
    appendByte(r, checksum(data)); // 41+n: checksum of the data
    r.append(wire::kItemEnd);      // 42+n: 0xFF 0x27
    return r;
}

bool isPictureItem(const ProgramItem& item)
{
    return item.itemtype == itemtype::kTexte || item.itemtype == itemtype::kPicture ||
           item.itemtype == itemtype::kText2;
}

std::string picturePathFor(const ProgramItem& item, int styleHeight)
{
    // The companion file is used only when all four conditions hold; any other Texte item, and
    // every Picture or Text2 item, reads dirtext.
    const bool useCompanion = item.itemtype == itemtype::kTexte && item.fontsize == 16 &&
                              styleHeight == 12 && item.Font5x7 == 0;
    return useCompanion ? companionPath(item.dirtext) : item.dirtext;
}

ItemRecordPlan planItemRecords(const SignProgram& program, const RecordContext& ctx,
                               const PictureLoader& loadPicture)
{
    using namespace itemrecord;
    ItemRecordPlan plan;
    unsigned sequence = 0;
    auto add = [&](int index, const ProgramItem& item, std::uint8_t type, std::uint8_t part,
                   std::string_view data) {
        ItemRecord rec;
        rec.bytes = buildItemRecord(ctx, u8(sequence), item, type, part, data);
        // SendSequence compares the sign's answer to this checksum to decide whether the record
        // was acknowledged.
        rec.expectedAnswer = checksum(data);
        rec.itemIndex = index;
        rec.sequence = u8(sequence);
        plan.records.push_back(std::move(rec));
    };
    for (int i = 0; i < program.committedCount() && i < kMaxItems; ++i) {
        const ProgramItem& item = program.item(i);
        // The number is taken before any skip, so an item left out for height or an unreadable
        // file still uses up its sequence number.
        ++sequence;
        if (!isPictureItem(item)) {
            auto [type, data] = singleRecordContent(item);
            add(i, item, type, kSinglePart, data);
            continue;
        }
        // This skip is silent: no SkippedItem is recorded, so the user is not told.
        if (ctx.heightFlag == 1 && item.Font5x7 == 1)
            continue; // a 12-row sign cannot show the 5x7 two-line text
        const std::string path = picturePathFor(item, ctx.geometry.styleHeight);
        std::string error;
        // Without a loader there is no image and no error text, so the reason becomes "cannot read
        // <path>".
        std::optional<DotImage> image = loadPicture ? loadPicture(path, &error) : std::nullopt;
        if (!image) {
            plan.skipped.push_back(
                {i, error.empty() ? "cannot read " + path : error, plan.records.size()});
            continue;
        }
        const ByteString bytes = pictureBytes(*image);
        const int parts = picturePartCount(*image);
        // The part byte packs the part count and the index: with 3 parts, part 1 is 16 * 3 + 1 =
        // 49; counts of 16 or more wrap through u8.
        const auto partByte = [parts](int j) { return u8(static_cast<unsigned>(16 * parts + j)); };
        // A picture 240 columns wide has 5 parts, all sent as type 0xF5 under the item's one
        // number.
        if (parts <= 8) {
            for (int j = 0; j < parts; ++j)
                add(i, item, kWirePicture, partByte(j), picturePart(bytes, j));
            continue;
        }
        for (int j = 0; j < 8; ++j)
            add(i, item, kWirePictureFirst, partByte(j), picturePart(bytes, j));
        // A longer picture takes a second number: 480 columns give 10 parts, 0..7 as 0xF6 under n
        // and 8..9 as 0xF7 under n + 1, so the next item gets n + 2.
        ++sequence;
        for (int j = 8; j < parts; ++j)
            add(i, item, kWirePictureRest, partByte(j), picturePart(bytes, j));
    }
    return plan;
}

} // namespace riveruz
