// Reading files of unknown, possibly damaged content: the size of a file,
// and its first bytes, never more than a bound.

#ifndef WTR_DUMP_FILE_READING_H_
#define WTR_DUMP_FILE_READING_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace wtr {

// The size of `file` in bytes, found by reading single bytes (the file
// interface has no size query); -1 when a read fails. Leaves the position
// anywhere.
std::int64_t measureSize(File& file);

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

// Reads up to into.size() bytes at `offset`: the number read, or -1 when the
// seek or the read fails.
std::int64_t readAt(File& file, std::int64_t offset, Bytes into);

}  // namespace wtr

#endif  // WTR_DUMP_FILE_READING_H_
