/*
 * Gives each record kind the short lowercase name that the log line and the JSON "kind" field
 * show.
 */
#include "ReceivedRecord.h"

namespace riveruz::sign {

const char* kindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Preamble:
        return "preamble";
    case RecordKind::RecordEnd:
        return "end";
    case RecordKind::Clock:
        return "clock";
    case RecordKind::Brightness:
        return "brightness";
    case RecordKind::Schedule:
        return "schedule";
    case RecordKind::DisplayStyle:
        return "style";
    case RecordKind::Item:
        return "item";
    case RecordKind::StartDisplay:
        return "startdisplay";
    case RecordKind::Skipped:
        return "skipped";
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer, since
    // the switch names all nine kinds.
    return "unknown";
}

} // namespace riveruz::sign
