/*
 * Plans how the simulated sign answers each received record under the fault options. Records
 * outside the kind and sequence filters get their right answer. Selected records may be delayed,
 * hung up on, left unanswered, answered wrongly or flooded with repeated bytes. answer must be
 * called once per received record, in arrival order, because it counts both repeats of the same
 * record and the running number of selected records.
 */
#include "FaultPolicy.h"

namespace riveruz::sign {

namespace {

// What makes a record a repeat of the one before.
std::string recordIdentity(const ReceivedRecord& r)
{
    // Built from address, kind and, for items, sequence, wire type and part, so a resent record
    // yields the same string and counts as a further attempt.
    std::string id = r.address;
    id.push_back(static_cast<char>(r.kind));
    if (const auto* item = std::get_if<ItemFields>(&r.fields)) {
        id.push_back(static_cast<char>(item->sequence));
        id.push_back(static_cast<char>(item->wireType));
        id.push_back(static_cast<char>(item->part));
    }
    return id;
}

} // namespace

bool FaultPolicy::selected(const ReceivedRecord& record) const
{
    if (m_options.kind && *m_options.kind != record.kind)
        return false;
    if (m_options.sequence) {
        const auto* item = std::get_if<ItemFields>(&record.fields);
        if (!item || item->sequence != *m_options.sequence)
            return false;
    }
    return true;
}

AnswerPlan FaultPolicy::answer(const ReceivedRecord& record)
{
    const std::string id = recordIdentity(record);
    // Sending the same item three times in a row gives attempts 1, 2 and 3; any other record in
    // between starts again at 1.
    m_attempt = id == m_lastRecord ? m_attempt + 1 : 1;
    m_lastRecord = id;

    AnswerPlan plan;
    plan.attempt = m_attempt;
    // A record with no right answer is answered with a zero byte.
    const auto right = static_cast<char>(record.rightAnswer.value_or(0));
    if (!selected(record)) {
        plan.bytes.assign(1, right);
        return plan;
    }
    ++m_selectedCount;
    // With dropAfter 3, the third selected record and every later one is hung up on.
    if (m_options.dropAfter > 0 && m_selectedCount >= m_options.dropAfter) {
        plan.hangUp = true;
        plan.faults.emplace_back("drop-after");
    }
    if (m_options.delayMs > 0) {
        plan.delayMs = m_options.delayMs;
        plan.faults.emplace_back("delay");
    }
    if (m_options.silent) {
        plan.faults.emplace_back("silent");
        return plan;
    }
    char byte = right;
    // Inverting every bit always gives a byte different from the right one. wrongAnswer applies to
    // every attempt, failAttempts only to the first ones: with 2, attempts 1 and 2 fail and
    // attempt 3 gets the right byte.
    if (m_options.wrongAnswer) {
        byte = static_cast<char>(~right);
        plan.faults.emplace_back("wrong-answer");
    } else if (m_attempt <= m_options.failAttempts) {
        byte = static_cast<char>(~right);
        plan.faults.emplace_back("fail-attempts");
    }
    if (m_options.overflow) {
        plan.bytes.assign(kOverflowBytes, byte);
        plan.faults.emplace_back("overflow");
    } else {
        plan.bytes.assign(1, byte);
    }
    return plan;
}

} // namespace riveruz::sign
