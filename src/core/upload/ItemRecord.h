// The records a program becomes for one sign, in send order.
//
// Every item gets a sequence number (from 1 for each target). Pictures (Texte, Picture,
// Text2) go out as parts of 48 columns; up to 8 parts share the item's number with wire
// type 245; a longer picture sends parts 0..7 as type 246, then takes the next number for
// the remaining parts as type 247. A Text2 item is not sent to a sign showing 12-row
// characters, but its number stays used. A picture file that cannot be read is skipped the
// same way and reported.
#pragma once

#include "core/base/Bytes.h"
#include "core/model/ProgramItem.h"
#include "core/model/SignGeometry.h"
#include "core/model/SignProgram.h"
#include "core/render/DotImage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace riveruz {

struct RecordContext
{
    std::string address;         // 10 characters
    std::uint8_t heightFlag = 0; // 1: the sign shows 12-row characters
    SignGeometry geometry;
    std::uint8_t Ctimeflag = 1;
};

struct ItemRecord
{
    ByteString bytes;
    std::uint8_t expectedAnswer = 0; // checksum of the data field
    int itemIndex = 0;               // position of the item in the program (0-based)
    std::uint8_t sequence = 0;
};

// An item the transfer could not send, with the reason for the user.
struct SkippedItem
{
    int itemIndex = 0;
    std::string reason;
    std::size_t beforeRecord = 0; // index into the records it comes before
};

struct ItemRecordPlan
{
    std::vector<ItemRecord> records;
    std::vector<SkippedItem> skipped;
};

// Loads the picture of a picture item; nullopt with *error set when it cannot be read.
using PictureLoader =
    std::function<std::optional<DotImage>(const std::string& path, std::string* error)>;

// Builds one record. `data` is the data field; its checksum and the item end follow it.
ByteString buildItemRecord(const RecordContext& ctx, std::uint8_t sequence, const ProgramItem& item,
                           std::uint8_t wireType, std::uint8_t part, std::string_view data);

// The file a picture item's dots are read from: the "_12.bmp" companion for a size-16 Texte
// item on a 12-row display model, else dirtext.
std::string picturePathFor(const ProgramItem& item, int styleHeight);

// Whether the item is sent as picture parts (Texte, Picture, Text2).
bool isPictureItem(const ProgramItem& item);

// Every record of the program for one target, in send order.
ItemRecordPlan planItemRecords(const SignProgram& program, const RecordContext& ctx,
                               const PictureLoader& loadPicture);

} // namespace riveruz
