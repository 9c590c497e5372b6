/*
 * Takes a file's size first, then reads at most a given number of its bytes, and gives any failure
 * one worded reason.
 */
#include "reading/file_reading.h"

#include <algorithm>
#include <memory>

#include "reading/reasons.h"

namespace wtr {

Status readFileImage(FileSystem& files, const std::string& path,
                     std::size_t limit, FileImage& image) {
  std::unique_ptr<File> file;
  Status status = files.openForReading(path, file);
  if (status.ok()) status = file->size(image.size);
  std::size_t got = 0;
  if (status.ok()) {
    // A 5000-byte file with a limit of 100 gets a 100-byte buffer, while image.size stays 5000.
    image.bytes.resize(static_cast<std::size_t>(
        std::min<std::int64_t>(image.size, static_cast<std::int64_t>(limit))));
    status = file->read(image.bytes, got);
  }
  if (status.ok() && got != image.bytes.size()) {
    // The file shrank while it was read.
    status = Status::ioError("");
  }
  return status.retold(reasons::cannotRead(path));
}

}  // namespace wtr
