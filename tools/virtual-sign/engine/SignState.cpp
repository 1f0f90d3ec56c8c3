/*
 * Keeps one sign's received state. apply stores setting records directly and sends items to
 * applyItem, which uses itemFor to find or insert the item's slot by sequence number, so the
 * incoming list stays sorted. Picture items are redrawn from all their parts on each record, and
 * completeUpload moves the incoming list into the program.
 */
#include "SignState.h"

#include "core/upload/ItemRecordLayout.h"

#include <algorithm>

namespace riveruz::sign {

namespace ir = itemrecord;

DotImage joinPictureParts(const std::map<int, ByteString>& parts, int partCount)
{
    DotImage image(ir::kPartColumns * partCount, ir::kBandRows);
    constexpr int kGroups = ir::kPartColumns / 8;
    for (const auto& [index, data] : parts) {
        // Parts past partCount, or too short to fill every group, are skipped and stay dark.
        if (index >= partCount || data.size() < ir::kPartBytes)
            continue;
        // A part is 6 column groups of 16 rows, one byte per row of a group; the group's
        // leftmost column is bit 7.
        for (int g = 0; g < kGroups; ++g)
            for (int r = 0; r < ir::kBandRows; ++r) {
                // For example, part 1 with g = 2 and r = 3 reads byte 35; if its bit 0x20 (k = 2)
                // is set, the dot at x = 1*48 + 2*8 + 2 = 66, y = 3 is lit.
                const std::uint8_t bits = byteAt(data, static_cast<std::size_t>(g * 16 + r));
                for (int k = 0; k < 8; ++k)
                    if (bits & (0x80 >> k))
                        image.set(index * ir::kPartColumns + g * 8 + k, r, kLitDot);
            }
    }
    return image;
}

void SignState::apply(const ReceivedRecord& record)
{
    if (const auto* c = std::get_if<ClockFields>(&record.fields))
        m_clock = c->time;
    else if (const auto* b = std::get_if<BrightnessFields>(&record.fields))
        m_brightness = b->level;
    else if (const auto* s = std::get_if<ScheduleFields>(&record.fields))
        m_schedule = s->digits;
    else if (const auto* st = std::get_if<StyleFields>(&record.fields))
        m_style = *st;
    else if (const auto* item = std::get_if<ItemFields>(&record.fields))
        applyItem(*item);
}

void SignState::completeUpload()
{
    // An upload that brought no item for this sign leaves the shown program unchanged.
    if (!m_incoming.empty())
        m_program = std::move(m_incoming);
    m_incoming.clear();
    // This way the next upload's first number never counts as a restart.
    m_lastSequence = 0;
    ++m_uploads;
}

void SignState::applyItem(const ItemFields& f)
{
    if (f.sequence < m_lastSequence)
        m_incoming.clear(); // numbering started again: a new upload
    m_lastSequence = f.sequence;

    ReceivedItem& item = itemFor(f);
    if (!f.isPicturePart()) {
        item.fields = f;
        item.lastSequence = f.sequence;
        return;
    }
    // A rest record joins the picture whose first record holds this slot and keeps that record's
    // fields; any other picture record restarts them.
    const bool continuation =
        f.wireType == ir::kWirePictureRest && item.fields.wireType == ir::kWirePictureFirst;
    if (!continuation) {
        item.fields = f;
        item.fields.data.clear();
    }
    item.lastSequence = std::max(item.lastSequence, f.sequence);
    item.parts[f.partIndex()] = f.data;
    item.picture = joinPictureParts(item.parts, f.partCount());
}

ReceivedItem& SignState::itemFor(const ItemFields& f)
{
    if (f.wireType == ir::kWirePictureRest) {
        // Parts 8.. of a long picture come under the number after its first eight.
        for (ReceivedItem& item : m_incoming)
            if (item.fields.wireType == ir::kWirePictureFirst &&
                item.fields.sequence + 1 == f.sequence && item.fields.partCount() == f.partCount())
                return item;
    }
    const auto same =
        std::find_if(m_incoming.begin(), m_incoming.end(),
                     [&](const ReceivedItem& i) { return i.fields.sequence == f.sequence; });
    if (same != m_incoming.end()) {
        // The same wire type, and for pictures the same part count, is a repeat that keeps the
        // parts already held; anything else empties the slot.
        const bool repeat = same->fields.wireType == f.wireType &&
                            (!f.isPicturePart() || same->fields.partCount() == f.partCount());
        if (!repeat) {
            *same = ReceivedItem{};
            same->fields.sequence = f.sequence;
        }
        return *same;
    }
    // This keeps the list sorted: with 1, 2 and 4 held, item 3 goes before 4.
    const auto after =
        std::find_if(m_incoming.begin(), m_incoming.end(),
                     [&](const ReceivedItem& i) { return i.fields.sequence > f.sequence; });
    ReceivedItem fresh;
    fresh.fields.sequence = f.sequence;
    return *m_incoming.insert(after, fresh);
}

} // namespace riveruz::sign
