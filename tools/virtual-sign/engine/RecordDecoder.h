// The sign's reading of the line: bytes in, records out, whatever the bytes are.
//
// Between records the sign looks for one of four things: the connection preamble
// 0x55 0xFF 0x55, an address mark 0xFF 0x00 that starts a record (framed as
// AddressedRecord.h describes), a lone 0xFF 0x28 (the close of an item transfer, or the one
// written after a right schedule answer), or the plain text "Startdisplay". Any other byte is
// skipped; a run of skipped bytes comes out as one Skipped record with the reason.
//
// A record that turns out wrong (its fixed bytes do not fit) is given up from its first byte
// only, and the search goes on from the byte after its mark, so a good record hidden behind
// a stray 0xFF 0x00 is still found. A record that stays unfinished when the line falls quiet
// (lineIdle) is given up the same way: the bytes already received are searched again for
// complete records.
#pragma once

#include "ReceivedRecord.h"

#include <string_view>
#include <vector>

namespace riveruz::sign {

class RecordDecoder
{
public:
    // Takes the next bytes off the line; returns the records they complete, in line order.
    std::vector<ReceivedRecord> feed(std::string_view bytes);
    // The line went quiet: gives up an unfinished record and searches its bytes again.
    std::vector<ReceivedRecord> lineIdle();
    // Whether bytes are held back because they may still become a record.
    bool hasPartialRecord() const { return !m_buffer.empty(); }

private:
    void decode(std::vector<ReceivedRecord>& out);
    void skipFirstByte(const std::string& reason);
    void flushSkipped(std::vector<ReceivedRecord>& out);

    ByteString m_buffer;  // bytes not yet taken by a record
    ByteString m_skipped; // the current run of skipped bytes
    std::string m_skipReason;
};

} // namespace riveruz::sign
