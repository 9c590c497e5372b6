// The new files of a stock file read back for wtrdump: the new index, and
// the AKT file through the date count and capacity of its index.

#ifndef WTR_DUMP_NEW_FILES_H_
#define WTR_DUMP_NEW_FILES_H_

#include <cstdint>
#include <string>

#include "dump/dump_messages.h"
#include "index/new_index.h"
#include "platform/file_system.h"
#include "prices/akt_reader.h"

namespace wtr {

struct ListedNewIndex {
  NewIndex index;
  std::int64_t size = 0;
};

// Reads the new index at `path`. Fails when it cannot be read, is not a new
// index, or is damaged.
Failure readListedNewIndex(FileSystem& files, const std::string& path,
                           ListedNewIndex& listed);

// Opens the AKT file at `path` with the capacity and date count of `header`,
// the header of the new index at `indexPath`. Fails when the file cannot be
// read or is damaged, or the counts of the header are.
Failure openAktFile(FileSystem& files, const std::string& path,
                    const NdxHeader& header, const std::string& indexPath,
                    AktReader& akt);

// Reads value row `row` of `akt` (named `path`). Fails only when the file
// cannot be read; `whole` tells whether the row lies wholly in the file.
Failure readAktRow(AktReader& akt, const std::string& path, int row,
                   std::vector<std::uint32_t>& values, bool& whole);

}  // namespace wtr

#endif  // WTR_DUMP_NEW_FILES_H_
