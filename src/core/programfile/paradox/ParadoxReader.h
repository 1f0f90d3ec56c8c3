// Reads Paradox tables from the bytes of their .DB and .MB files.
//
// Files come from other computers and other people, so nothing in them is trusted: block
// size, record size, field offsets and BLOB leaders are taken from the header and every one
// of them is checked against the bytes at hand. A truncated file, a record size that does not
// match the fields, a looped or broken block chain or an absurd count is an error with a
// sentence the user can act on; the reader never loops without bound and never reads past a
// buffer. Rows come in the order of the block chain, which is the order the table engine
// shows them, not the order of the blocks in the file.
#pragma once

#include "core/programfile/paradox/ParadoxTable.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz::paradox {

struct ReadResult
{
    Table table;
    std::string error; // empty on success; otherwise one sentence for the user

    bool ok() const { return error.empty(); }
};

// What a caller that knows the table it expects can bound before any row is decoded.
struct ReadLimits
{
    // Called with the columns once the header is read; a non-empty answer is the error.
    std::function<std::string(const std::vector<Field>&)> checkFields;
    // A table with more rows than this is refused with the sentence tooManyRows.
    std::size_t maxRows = std::numeric_limits<std::size_t>::max();
    std::string tooManyRows;
    // BLOB columns keep their record bytes (leader and descriptor) as a RawValue instead of
    // their data; readBlob resolves the ones the caller needs. Rows that share one BLOB then
    // cost no copy of it each.
    bool deferBlobs = false;
};

// For a table read row by row: header is called once the columns are read and checked, with
// the table still empty of rows; row is called for each row in turn. No row is kept.
struct RowSink
{
    std::function<void(const Table& header)> header;
    std::function<void(Row&& row)> row;
};

// db: the whole .DB file. mb: the whole .MB file, or nullopt when the table has none (BLOB
// values pointing into it then carry an error of their own; the table still reads).
ReadResult readTable(std::string_view db, std::optional<std::string_view> mb,
                     const ReadLimits& limits = {});

// The same, handing each row to the sink instead of keeping it: memory stays that of one row
// whatever the size of the table. The result's table holds the header and the warnings.
// Rows before an error have been handed on; callers that must not act on a damaged table
// read it once with an empty sink first.
ReadResult readTable(std::string_view db, std::optional<std::string_view> mb,
                     const ReadLimits& limits, const RowSink& sink);

// Resolves one BLOB column value (leader followed by its 10-byte descriptor) against the
// .MB bytes. Used by readTable; exposed for tests of hostile .MB files.
Blob readBlob(std::string_view fieldBytes, std::optional<std::string_view> mb);

} // namespace riveruz::paradox
