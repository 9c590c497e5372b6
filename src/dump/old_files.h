// The old files of a stock file, read for wtrdump: the old index, checked
// whole, and the blocks of the old price file.

#ifndef WTR_DUMP_OLD_FILES_H_
#define WTR_DUMP_OLD_FILES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/date_key.h"
#include "index/old_index.h"
#include "platform/file_system.h"

namespace wtr {

struct ListedOldIndex {
  OldIndex index;
  std::int64_t size = 0;
};

// Reads the old index at `path` for a listing. Fails (DumpFailure) when the
// file cannot be read, is not an old index (shorter than its header, version
// other than 24), or is damaged: counts outside what the formats hold, a
// block number outside 0 to 32765, or fewer bytes than its stocks need.
std::unique_ptr<ListedOldIndex> readListedOldIndex(FileSystem& files,
                                                   const std::string& path);

// One stock's block of the old price file.
struct OldBlock {
  // The bytes of the block as far as the file holds them.
  std::vector<std::uint8_t> bytes;
  // The whole entries that the file delivered.
  int delivered = 0;
  // The entries in use: priceCount, but none below 0 and never more than
  // the file delivered.
  int used = 0;

  // The date of entry j; the old entry keeps the month before the day.
  DateKey dateAt(int j) const;
  // The bits of the price of entry j.
  std::uint32_t priceAt(int j) const;
};

// Reads the block of `stock` from the old price file `file` (named `path`
// in messages). Fails when the file cannot be read.
OldBlock readOldBlock(File& file, const std::string& path,
                      const IdxHeader& header, const IdxStock& stock);

// `path` with its extension (from the last '.' of its last component) put
// to `extension`, which includes the dot.
std::string withExtension(const std::string& path,
                          const std::string& extension);

// The extension of `path` with its dot, upper-cased; empty when it has none.
std::string extensionOf(const std::string& path);

}  // namespace wtr

#endif  // WTR_DUMP_OLD_FILES_H_
