/*
 * Turns the raw byte stream into records: feed appends to a buffer and decode scans it from the
 * front, taking each mark it recognises and gathering unusable bytes into one pending skipped run.
 * A possible mark or addressed record cut off at the buffer's end stops the scan and stays
 * buffered for the next call; lineIdle breaks that wait by giving up one byte at a time and
 * scanning again. The skipped run is flushed before each record taken and at the end of both
 * public calls, so records come out in line order.
 */
#include "RecordDecoder.h"

#include "AddressedRecord.h"
#include "core/link/WireConstants.h"

#include <array>

namespace riveruz::sign {

namespace {

constexpr std::array<std::string_view, 4> kMarks{wire::kPreamble, wire::kAddressMark,
                                                 wire::kRecordEnd, wire::kStartDisplay};

// Whether more bytes could still turn `rest` into one of the marks.
bool mayBecomeMark(std::string_view rest)
{
    // Holds back only a strict prefix of a mark; a rest as long as a mark either matched it above
    // or cannot become it.
    for (std::string_view mark : kMarks)
        if (rest.size() < mark.size() && mark.substr(0, rest.size()) == rest)
            return true;
    return false;
}

ReceivedRecord plainRecord(RecordKind kind, std::string_view raw)
{
    ReceivedRecord r;
    r.kind = kind;
    r.raw = ByteString(raw);
    return r;
}

} // namespace

std::vector<ReceivedRecord> RecordDecoder::feed(std::string_view bytes)
{
    std::vector<ReceivedRecord> out;
    m_buffer.append(bytes);
    decode(out);
    flushSkipped(out);
    return out;
}

std::vector<ReceivedRecord> RecordDecoder::lineIdle()
{
    std::vector<ReceivedRecord> out;
    // Each pass moves the first held byte into the skipped run and rescans, so a complete record
    // starting after it is still taken; the loop ends once the scan holds nothing back.
    while (!m_buffer.empty()) {
        skipFirstByte("record left unfinished when the line fell quiet");
        decode(out);
    }
    flushSkipped(out);
    return out;
}

void RecordDecoder::decode(std::vector<ReceivedRecord>& out)
{
    std::size_t pos = 0;
    // Flushing first puts any pending skipped run ahead of this record in the output.
    const auto take = [&](ReceivedRecord record, std::size_t length) {
        flushSkipped(out);
        out.push_back(std::move(record));
        pos += length;
    };
    // A run keeps the reason of its first byte only; reasons for later bytes of the same run are
    // dropped.
    const auto skip = [&](const std::string& reason) {
        if (m_skipped.empty())
            m_skipReason = reason;
        m_skipped.push_back(m_buffer[pos]);
        ++pos;
    };
    while (pos < m_buffer.size()) {
        const std::string_view rest = std::string_view(m_buffer).substr(pos);
        if (rest.starts_with(wire::kPreamble)) {
            take(plainRecord(RecordKind::Preamble, wire::kPreamble), wire::kPreamble.size());
        } else if (rest.starts_with(wire::kAddressMark)) {
            FrameMatch m = matchAddressedRecord(rest);
            // The addressed record is incomplete: the bytes from pos stay in the buffer and the
            // next feed resumes here.
            if (m.status == FrameMatch::Status::NeedMore)
                break;
            // Only the mark's first byte is skipped, so the scan resumes one byte on and can find
            // a good record behind a stray mark.
            if (m.status == FrameMatch::Status::Refused)
                skip(m.reason);
            else
                take(std::move(m.record), m.length);
        } else if (rest.starts_with(wire::kRecordEnd)) {
            take(plainRecord(RecordKind::RecordEnd, wire::kRecordEnd), wire::kRecordEnd.size());
        } else if (rest.starts_with(wire::kStartDisplay)) {
            take(plainRecord(RecordKind::StartDisplay, wire::kStartDisplay),
                 wire::kStartDisplay.size());
        } else if (mayBecomeMark(rest)) {
            break;
        } else {
            skip("bytes outside any record");
        }
    }
    // Bytes before pos were taken or skipped; what is left is a possible mark or record awaiting
    // more bytes.
    m_buffer.erase(0, pos);
}

void RecordDecoder::skipFirstByte(const std::string& reason)
{
    if (m_skipped.empty())
        m_skipReason = reason;
    m_skipped.push_back(m_buffer.front());
    m_buffer.erase(0, 1);
}

void RecordDecoder::flushSkipped(std::vector<ReceivedRecord>& out)
{
    if (m_skipped.empty())
        return;
    ReceivedRecord r = plainRecord(RecordKind::Skipped, m_skipped);
    r.problem = m_skipReason;
    out.push_back(std::move(r));
    m_skipped.clear();
    m_skipReason.clear();
}

} // namespace riveruz::sign
