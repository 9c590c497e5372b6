// The conversion of a stock file's old files run once more, in memory, and
// what its rules leave behind told item by item: wtrdump verify compares
// that conversion with the disk and lists the items as notes, wtrdump
// report lists the same items on its page.

#ifndef WTR_INSPECT_CONVERSION_NOTES_H_
#define WTR_INSPECT_CONVERSION_NOTES_H_

#include <string>
#include <vector>

#include "base/status.h"
#include "conversion/left_behind.h"
#include "conversion/stock_conversion.h"
#include "formats/file_names.h"
#include "inspect/old_files.h"
#include "platform/file_system.h"

namespace wtr {

// Converts the old files of `names` into `newFiles`, with every table in
// `tables`; `indexFile` tells how much of the old index was there. Fails,
// with the reason the converter would give, when the old index or the old
// price file cannot be read or the index is not accepted.
Status convertInMemory(FileSystem& files, const StockFileNames& names,
                       StockFileTables& tables, OldIndexFile& indexFile,
                       MemoryNewFiles& newFiles);

// Every item of `left`, the account of the conversion of `tables`, as one
// text each, in the order the account keeps.
std::vector<std::string> leftBehindNotes(const LeftBehind& left,
                                         const StockFileTables& tables,
                                         const StockFileNames& names);

}  // namespace wtr

#endif  // WTR_INSPECT_CONVERSION_NOTES_H_
