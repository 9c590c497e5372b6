#include "dump/file_reading.h"

#include <algorithm>

namespace wtr {
namespace {

// Far beyond any file of a stock file; the search for the end stops there.
constexpr std::int64_t kLargestSize = std::int64_t{1} << 48;

// 1 when the file has a byte at `offset`, 0 when it ends before, -1 when the
// read fails.
int hasByteAt(File& file, std::int64_t offset) {
  std::uint8_t byte;
  const std::int64_t n = readAt(file, offset, Bytes(&byte, 1));
  return n < 0 ? -1 : static_cast<int>(n);
}

}  // namespace

std::int64_t measureSize(File& file) {
  // The size lies in [low, high): a byte at low - 1, none at high - 1.
  std::int64_t low = 0;
  std::int64_t high = 1;
  for (;;) {
    const int found = hasByteAt(file, high - 1);
    if (found < 0) return -1;
    if (found == 0 || high >= kLargestSize) break;
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    const int found = hasByteAt(file, middle - 1);
    if (found < 0) return -1;
    (found ? low : high) = middle;
  }
  return low;
}

std::int64_t readAt(File& file, std::int64_t offset, Bytes into) {
  if (!file.seek(offset)) return -1;
  return file.read(into);
}

std::optional<FileImage> readFileImage(FileSystem& files,
                                       const std::string& path,
                                       std::size_t limit) {
  std::unique_ptr<File> file = files.openForReading(path);
  if (file == nullptr) return std::nullopt;
  FileImage image;
  image.size = measureSize(*file);
  if (image.size < 0) return std::nullopt;
  image.bytes.resize(static_cast<std::size_t>(
      std::min<std::int64_t>(image.size, static_cast<std::int64_t>(limit))));
  if (readAt(*file, 0, image.bytes) !=
      static_cast<std::int64_t>(image.bytes.size())) {
    return std::nullopt;
  }
  return image;
}

}  // namespace wtr
