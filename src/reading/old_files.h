// The old index of a stock file, read for wtrdump: for a listing, which
// shows only what the file holds, or as the converter reads it.

#ifndef WTR_READING_OLD_FILES_H_
#define WTR_READING_OLD_FILES_H_

#include <cstdint>
#include <string>

#include "base/status.h"
#include "conversion/stock_conversion.h"
#include "formats/file_names.h"
#include "index/old_index.h"
#include "platform/file_system.h"

namespace wtr {

enum class OldIndexUse {
  // A listing shows the records that the file holds whole and names each
  // damage in detail: a file cut short inside its records is listed as far
  // as it goes, and `damage` says where it ends.
  kListing,
  // As the converter reads it: the records that the file lacks read as
  // zeros, and a refused file gets the converter's reason.
  kConversion,
};

struct OldIndexFile {
  std::int64_t size = 0;
  // The stock records that the file holds whole.
  int wholeRecords = 0;
  // kListing: what is wrong with a file that is listed all the same, in
  // wtrdump's words; empty for a sound one.
  std::string damage;
};

// Reads the old index at `path` into `index` for `use`. Fails, with the
// reason in wtrdump's words, when the file cannot be read, is not an old
// index (shorter than its header, another version), or is damaged.
Status readOldIndexFor(OldIndexUse use, FileSystem& files,
                       const std::string& path, OldIndex& index,
                       OldIndexFile& file);

// Converts the old files of `names` once more, in memory, as the converter
// does: the tables in `tables`, the new files in `newFiles`, and what became
// of it in `outcome`. Fails, with the reason the converter would give in
// wtrdump's words, when the old index or the old price file cannot be read
// or the index is not accepted.
Status convertOldFiles(FileSystem& files, const StockFileNames& names,
                       StockFileTables& tables, MemoryNewFiles& newFiles,
                       StockFileOutcome& outcome);

// The size of the file at `path`; fails with wtrdump's reason.
Status readFileSize(FileSystem& files, const std::string& path,
                    std::int64_t& size);

}  // namespace wtr

#endif  // WTR_READING_OLD_FILES_H_
