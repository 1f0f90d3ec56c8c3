/*
 * Feeds line bytes through the decoder and hands each completed record to take, which marks
 * whether it is served and updates the matching SignState.
 */
#include "VirtualSign.h"

#include <algorithm>

namespace riveruz::sign {

VirtualSign::VirtualSign(std::vector<ByteString> addresses) : m_addresses(std::move(addresses))
{
    // Creating a state for each listed address makes signs() list them before any record arrives.
    for (const ByteString& a : m_addresses)
        m_signs[a];
}

std::vector<ReceivedRecord> VirtualSign::receive(std::string_view bytes)
{
    return take(m_decoder.feed(bytes));
}

std::vector<ReceivedRecord> VirtualSign::lineIdle()
{
    return take(m_decoder.lineIdle());
}

bool VirtualSign::serves(std::string_view address) const
{
    return m_addresses.empty() ||
           std::find(m_addresses.begin(), m_addresses.end(), address) != m_addresses.end();
}

const SignState* VirtualSign::sign(std::string_view address) const
{
    const auto it = m_signs.find(ByteString(address));
    return it == m_signs.end() ? nullptr : &it->second;
}

std::vector<ReceivedRecord> VirtualSign::take(std::vector<ReceivedRecord> records)
{
    for (ReceivedRecord& r : records) {
        if (r.kind == RecordKind::StartDisplay) {
            // Plain text without an address: every sign on the line hears it.
            for (auto& [address, state] : m_signs)
                state.completeUpload();
            r.served = true;
            continue;
        }
        // Records without an address come back unmarked and change no state.
        if (r.address.empty())
            continue;
        r.served = serves(r.address);
        // With no address list, the first record for a new address creates its state here.
        if (r.served)
            m_signs[r.address].apply(r);
    }
    return records;
}

} // namespace riveruz::sign
