/*
 * Loads a bounded first part of a file together with its full size, and gives up as a whole on a
 * short read.
 */
#include "dump/file_reading.h"

#include <algorithm>
#include <memory>

namespace wtr {

std::optional<FileImage> readFileImage(FileSystem& files,
                                       const std::string& path,
                                       std::size_t limit) {
  std::unique_ptr<File> file;
  FileImage image;
  if (!files.openForReading(path, file).ok() || !file->size(image.size).ok()) {
    return std::nullopt;
  }
  // A file of 10 bytes with a limit of 4 gives 4 bytes and still size 10.
  image.bytes.resize(static_cast<std::size_t>(
      std::min<std::int64_t>(image.size, static_cast<std::int64_t>(limit))));
  std::size_t got = 0;
  if (!file->read(image.bytes, got).ok() || got != image.bytes.size()) {
    return std::nullopt;
  }
  return image;
}

}  // namespace wtr
