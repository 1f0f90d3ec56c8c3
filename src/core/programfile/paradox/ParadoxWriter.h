// Writes Paradox tables as the Borland Database Engine creates them by default: level 5
// header (needed for long integers), 2 KiB blocks, code page 1252 with its international
// sort order (or another Windows code page with its language driver, ParadoxLanguageDriver.h), BLOB
// data in a .MB file of 4 KiB units, and a .VAL file declaring the required columns. Only the
// column types program files use are written: alpha, long integer and graphic BLOBs without leader.
//
// Why our own writer: the Paradox library available on our systems writes only level 7
// tables with 16 KiB blocks, cannot read the .MB files real installations write, and is
// GPL; the format is small enough to own, and owning it lets us check every offset.
#pragma once

#include "core/programfile/paradox/ParadoxTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace riveruz::paradox {

struct TableContent
{
    std::string tableName;         // file name recorded in the header, e.g. "PROGRAM.db"
    std::vector<Field> fields;     // alpha (1..255), long integer (4), graphic (10)
    std::vector<Row> rows;         // in the order the table shows them
    std::uint32_t updateStamp = 0; // recorded in the header; the .VAL file repeats it
    int codePage = 1252;           // of the text; one of kWritableCodePages
};

struct WrittenTable
{
    std::string db;
    std::string mb;  // empty when the table has no BLOB column
    std::string val; // empty when no column is required
};

struct WriteResult
{
    WrittenTable files;
    std::string error; // empty on success; one sentence naming the column and row

    bool ok() const { return error.empty(); }
};

// Builds the bytes of the table's files. Alpha values are UTF-8 and stored in the content's
// code page; a character the code page lacks, a value that does not fit its column, or a
// blank value in a required column is an error, never a "?" or a silent truncation.
WriteResult writeTable(const TableContent& content);

} // namespace riveruz::paradox
