/*
 * Reads a Paradox .DB table, and optionally its .MB file, through pxlib into a PxTable so tests
 * can compare it with what was written. readWithPxlib creates a pxlib document whose error handler
 * is collectError, with the table as its user data, so every message pxlib reports while reading
 * lands in table.errors. It copies the field list, then walks the records in order and decodes
 * each field by type at a running byte offset. The temporary .MB copy is removed only after the
 * document is closed and deleted.
 */
#include "PxlibReader.h"

#include <fstream>
#include <iterator>

// paradox.h declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

namespace riveruz::test {
namespace {

// pxlib's error callback: data is the PxTable given to PX_new3, so it may only be installed that
// way; a null message is recorded as "?".
void collectError(pxdoc_t*, int, const char* message, void* data)
{
    const std::string text = message ? message : "?";
    // The warning our one-byte-longer copy of the .MB file provokes on purpose.
    if (text.find("not multiple of 4kB") != std::string::npos)
        return;
    static_cast<PxTable*>(data)->errors.push_back(text);
}

// Reads a whole file as bytes; a file that cannot be opened gives an empty string, because the
// stream fails and the iterator range is empty.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

PxTable readWithPxlib(const std::filesystem::path& db, const std::filesystem::path& mb,
                      const std::string& targetEncoding)
{
    PxTable table;
    // The table is the callback's user data, so it must outlive doc; doc is deleted before the
    // table is returned.
    pxdoc_t* doc = PX_new3(collectError, nullptr, nullptr, nullptr, &table);
    // On failure, opened stays false and names and rows stay empty; errors may already hold
    // pxlib's message.
    if (PX_open_file(doc, db.c_str()) < 0) {
        PX_delete(doc);
        return table;
    }
    table.opened = true;
    // The encoding is set before any record is read, so every alpha value comes back converted.
    if (!targetEncoding.empty() && PX_set_targetencoding(doc, targetEncoding.c_str()) < 0)
        table.errors.emplace_back("PX_set_targetencoding failed");
    std::filesystem::path mbCopy;
    if (!mb.empty()) {
        mbCopy = mb;
        mbCopy += ".pxlib";
        // The copy sits beside the original with ".pxlib" appended, for example cross.mb becomes
        // cross.mb.pxlib; the temporary stream closes at the end of this statement, so the bytes
        // are on disk before pxlib opens the file.
        std::ofstream(mbCopy, std::ios::binary) << fileBytes(mb) << '\0';
        if (PX_set_blob_file(doc, mbCopy.c_str()) < 0)
            table.errors.emplace_back("PX_set_blob_file failed");
    }

    const int fieldCount = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    for (int f = 0; f < fieldCount; ++f) {
        table.names.emplace_back(fields[f].px_fname);
        // The type code is cast through unsigned char so codes above 127 do not turn negative in
        // the int vector.
        table.types.push_back(static_cast<unsigned char>(fields[f].px_ftype));
        table.sizes.push_back(fields[f].px_flen);
    }
    std::vector<char> record(static_cast<std::size_t>(PX_get_recordsize(doc)));
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        // A failed record is skipped entirely, so rows can be fewer than the records and later row
        // indices shift.
        if (!PX_get_record(doc, r, record.data())) {
            table.errors.emplace_back("PX_get_record failed for row " + std::to_string(r));
            continue;
        }
        std::vector<PxValue> row;
        // Fields lie back to back, so each offset is the sum of the earlier sizes: with sizes 2,
        // 200, 4, 10 and 200, the number starts at 202 and the picture at 206.
        int offset = 0;
        for (int f = 0; f < fieldCount; ++f) {
            PxValue v;
            char* at = record.data() + offset;
            const int len = fields[f].px_flen;
            switch (static_cast<unsigned char>(fields[f].px_ftype)) {
            case pxfAlpha: {
                char* text = nullptr;
                // A result above zero means a value; a blank or a failure leaves the monostate.
                // The text comes from pxlib's allocator, so it is freed through doc->free.
                if (PX_get_data_alpha(doc, at, len, &text) > 0) {
                    v.value = std::string(text);
                    doc->free(doc, text);
                }
                break;
            }
            case pxfLong:
            case pxfAutoInc:
            case pxfDate:
            case pxfTime: {
                long number = 0;
                if (PX_get_data_long(doc, at, len, &number) > 0)
                    v.value = number;
                break;
            }
            case pxfShort: {
                short number = 0;
                if (PX_get_data_short(doc, at, len, &number) > 0)
                    v.value = long{number};
                break;
            }
            case pxfLogical: {
                char flag = 0;
                if (PX_get_data_byte(doc, at, len, &flag) > 0)
                    v.value = long{flag != 0 ? 1 : 0};
                break;
            }
            case pxfNumber:
            case pxfCurrency:
            case pxfTimestamp: {
                double number = 0;
                if (PX_get_data_double(doc, at, len, &number) > 0)
                    v.value = number;
                break;
            }
            case pxfGraphic:
            case pxfBLOb: {
                int size = 0;
                char* blob = nullptr;
                // Success can still leave blob null, so both are checked before copying size
                // bytes.
                if (PX_get_data_blob(doc, at, len, &v.blobModification, &size, &blob) > 0 && blob) {
                    v.blob.assign(blob, static_cast<std::size_t>(size));
                    doc->free(doc, blob);
                }
                break;
            }
            default:
                break;
            }
            // Every field appends a value, even an unhandled type, so a row's index always matches
            // its field index.
            row.push_back(std::move(v));
            offset += len;
        }
        table.rows.push_back(std::move(row));
    }
    PX_close(doc);
    PX_delete(doc);
    if (!mbCopy.empty())
        std::filesystem::remove(mbCopy);
    return table;
}

} // namespace riveruz::test
