// A file kept in memory: what a conversion writes when nothing is to reach
// the disk, and the files of the in-memory file system of the tests.

#ifndef WTR_PLATFORM_MEMORY_FILE_H_
#define WTR_PLATFORM_MEMORY_FILE_H_

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/file_system.h"

namespace wtr {

class MemoryFile final : public File {
 public:
  static constexpr std::int64_t kNoLimit =
      std::numeric_limits<std::int64_t>::max();

  // A file over `contents`, which others may share. A write after a seek
  // past the end fills the stretch between with zeros. A write that would
  // reach past `maxSize` writes what fits below it and fails, as a full disk
  // or a file size limit does.
  explicit MemoryFile(std::shared_ptr<std::vector<std::uint8_t>> contents =
                          std::make_shared<std::vector<std::uint8_t>>(),
                      bool writable = true, std::int64_t maxSize = kNoLimit)
      : contents_(std::move(contents)),
        writable_(writable),
        maxSize_(maxSize) {}

  const std::vector<std::uint8_t>& contents() const { return *contents_; }

  Status size(std::int64_t& bytes) override;
  Status seek(std::int64_t offset) override;
  Status read(Bytes into, std::size_t& got) override;
  Status write(ConstBytes from) override;
  Status sync() override;
  Status close() override;

 private:
  std::shared_ptr<std::vector<std::uint8_t>> contents_;
  bool writable_;
  std::int64_t maxSize_;
  std::int64_t position_ = 0;
  bool open_ = true;
};

}  // namespace wtr

#endif  // WTR_PLATFORM_MEMORY_FILE_H_
