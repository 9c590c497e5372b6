// The old files of a stock file, read for wtrdump's listings: the old index,
// checked whole, and the size of a file.

#ifndef WTR_DUMP_OLD_FILES_H_
#define WTR_DUMP_OLD_FILES_H_

#include <cstdint>
#include <string>

#include "dump/dump_messages.h"
#include "index/old_index.h"
#include "platform/file_system.h"

namespace wtr {

struct ListedOldIndex {
  OldIndex index;
  std::int64_t size = 0;
};

// Reads the old index at `path` for a listing. Fails when the file cannot be
// read, is not an old index (shorter than its header, version other than
// 24), or is damaged: counts outside what the formats hold, fewer bytes than
// its stocks need, or a block number outside 0 to 32765.
Failure readListedOldIndex(FileSystem& files, const std::string& path,
                           ListedOldIndex& listed);

// The size of the file at `path`, or a failure when it cannot be read.
Failure readFileSize(FileSystem& files, const std::string& path,
                     std::int64_t& size);

}  // namespace wtr

#endif  // WTR_DUMP_OLD_FILES_H_
