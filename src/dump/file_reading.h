// Reading files of unknown, possibly damaged content: their size and their
// first bytes, never more than a bound.

#ifndef WTR_DUMP_FILE_READING_H_
#define WTR_DUMP_FILE_READING_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace wtr {

struct FileImage {
  // The first min(size, limit) bytes.
  std::vector<std::uint8_t> bytes;
  std::int64_t size = 0;
};

// The size and the first `limit` bytes of the file at `path`; nothing when
// it cannot be opened or read.
std::optional<FileImage> readFileImage(FileSystem& files,
                                       const std::string& path,
                                       std::size_t limit);

}  // namespace wtr

#endif  // WTR_DUMP_FILE_READING_H_
