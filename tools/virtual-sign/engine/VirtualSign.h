// The sign's side of the protocol, without any I/O: bytes from the line go in, the records
// they complete come out marked with the answer the sign owes, and every sign served keeps
// what it was sent.
//
// One virtual sign can stand for several signs on a shared line: it serves the addresses
// it was given, or any address when given none. Records for other addresses are read to
// their end (so their data is not mistaken for records) and then left unanswered, as a sign
// does with traffic meant for its neighbours.
#pragma once

#include "RecordDecoder.h"
#include "SignState.h"

#include <map>
#include <string_view>
#include <vector>

namespace riveruz::sign {

class VirtualSign
{
public:
    // addresses: the 10-byte addresses served; empty serves every address.
    explicit VirtualSign(std::vector<ByteString> addresses = {});

    std::vector<ReceivedRecord> receive(std::string_view bytes);
    // The line fell quiet with a record unfinished (see RecordDecoder::lineIdle).
    std::vector<ReceivedRecord> lineIdle();
    bool hasPartialRecord() const { return m_decoder.hasPartialRecord(); }

    bool serves(std::string_view address) const;
    // Every sign served that has received something, by address (served addresses given on
    // the command line are listed from the start).
    const std::map<ByteString, SignState>& signs() const { return m_signs; }
    const SignState* sign(std::string_view address) const;

private:
    std::vector<ReceivedRecord> take(std::vector<ReceivedRecord> records);

    RecordDecoder m_decoder;
    std::vector<ByteString> m_addresses;
    std::map<ByteString, SignState> m_signs;
};

} // namespace riveruz::sign
