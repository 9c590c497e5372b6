// Reading files of unknown, possibly damaged content: their size and their
// first bytes, never more than a bound.

#ifndef WTR_READING_FILE_READING_H_
#define WTR_READING_FILE_READING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"
#include "platform/file_system.h"

namespace wtr {

struct FileImage {
  // The first min(size, limit) bytes.
  std::vector<std::uint8_t> bytes;
  std::int64_t size = 0;
};

// The size and the first `limit` bytes of the file at `path`. Fails, with
// wtrdump's reason, when it cannot be opened or read.
Status readFileImage(FileSystem& files, const std::string& path,
                     std::size_t limit, FileImage& image);

}  // namespace wtr

#endif  // WTR_READING_FILE_READING_H_
