// What one sign keeps of what it received: clock, brightness level, working-hours schedule,
// display style and the program, with picture parts joined back into dot images. This is
// also what a window showing the program on a simulated dot matrix reads.
//
// Items arrive under sequence numbers counted from 1 for each upload. A number lower than
// the one before starts a new upload (the old incoming items are dropped); the same number
// again is a repeat and replaces what it repeats. "Startdisplay" makes the incoming items
// the program the sign shows; when no item came since the last "Startdisplay", the program
// stays as it was (the upload reached other signs only).
#pragma once

#include "ReceivedRecord.h"
#include "core/render/DotImage.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace riveruz::sign {

struct ReceivedItem
{
    // The fields of the item's latest record; for pictures `data` is left empty and the
    // parts are kept below.
    ItemFields fields;
    std::uint8_t lastSequence = 0;   // a picture of more than 8 parts takes two numbers
    std::map<int, ByteString> parts; // picture parts by index
    DotImage picture;                // 48 columns per part, 16 rows; empty for other items

    bool isPicture() const { return fields.isPicturePart(); }
};

// Joins picture parts into one image: 16 rows and 48 columns for each part; parts that
// never came, and empty parts, stay dark.
DotImage joinPictureParts(const std::map<int, ByteString>& parts, int partCount);

class SignState
{
public:
    // Takes a record addressed to this sign.
    void apply(const ReceivedRecord& record);
    // "Startdisplay" came.
    void completeUpload();

    const std::optional<LocalDateTime>& clock() const { return m_clock; }
    const std::optional<int>& brightness() const { return m_brightness; }
    const std::optional<std::string>& schedule() const { return m_schedule; }
    const std::optional<StyleFields>& style() const { return m_style; }
    // The program of the last complete upload.
    const std::vector<ReceivedItem>& program() const { return m_program; }
    // Items received since the last "Startdisplay".
    const std::vector<ReceivedItem>& incoming() const { return m_incoming; }
    int uploadsCompleted() const { return m_uploads; }

private:
    void applyItem(const ItemFields& f);
    ReceivedItem& itemFor(const ItemFields& f);

    std::optional<LocalDateTime> m_clock;
    std::optional<int> m_brightness;
    std::optional<std::string> m_schedule;
    std::optional<StyleFields> m_style;
    std::vector<ReceivedItem> m_program;
    std::vector<ReceivedItem> m_incoming;
    int m_lastSequence = 0;
    int m_uploads = 0;
};

} // namespace riveruz::sign
