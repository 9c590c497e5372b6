// A FileSystem that keeps its files in memory, for fast runs that leave
// nothing behind. It behaves as the system's file system does: a write after
// a seek past the end fills the stretch between with zeros, a read returns
// what is there, rename replaces its target, createTemporary gives a name no
// file has, and names are matched up to ASCII letter case (a link or a
// renameNew refuses a name that matches one in any case, as Windows does).
// It knows no permissions and no folders: nothing in it is write-protected,
// and a folder is listed as the files whose names begin with it.
// A link is a second name of the same contents.
// An open file keeps its contents even when its name is removed or renamed
// over, as an open POSIX file does.
//
// A file size limit, like RLIMIT_FSIZE or a full disk: a write that would
// reach past it writes what fits below the limit and fails.

#ifndef WTR_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
#define WTR_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/memory_file.h"
#include "support/byte_image.h"

namespace wtr::testing {

class MemoryFileSystem final : public FileSystem {
 public:
  static constexpr std::int64_t kNoLimit = MemoryFile::kNoLimit;

  explicit MemoryFileSystem(std::int64_t maxFileSize = kNoLimit)
      : maxFileSize_(maxFileSize) {}

  // Puts a file with `bytes` under `path`, replacing one of that exact name.
  void setFile(const std::string& path, const ByteVector& bytes);
  // The contents of the file of exactly that name, if there is one.
  std::optional<ByteVector> file(const std::string& path) const;
  // Every file name, sorted by bytes.
  std::vector<std::string> names() const;
  // The contents of the file of exactly that name, to change in place; an
  // empty file is made when there is none. A copy of this file system made
  // before does not see the change.
  ByteVector& contents(const std::string& path);

  Status openForReading(const std::string& path,
                        std::unique_ptr<File>& file) override;
  bool matchFile(const std::string& path, std::string& name) override;
  Status createTemporary(const std::string& nearPath, std::string& tempPath,
                         std::unique_ptr<File>& file) override;
  Status listFolder(const std::string& path,
                    std::vector<std::string>& names) override;
  Status link(const std::string& path, const std::string& newPath) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status renameNew(const std::string& from, const std::string& to) override;
  Status remove(const std::string& path) override;
  Status syncDirectory(const std::string& path) override;
  // Returns at once.
  void pause(int milliseconds) override;

 private:
  using Contents = std::shared_ptr<ByteVector>;

  // The name of the file that `path` means, after the case-insensitive match.
  std::string resolve(const std::string& path) const;
  // The last components of the names in `folder` ("" for none, else with
  // its '/'), sorted by bytes.
  std::vector<std::string> namesIn(const std::string& folder) const;
  // A name in the folder of `nearPath` that no file has.
  std::string temporaryName(const std::string& nearPath);

  std::map<std::string, Contents> files_;
  std::int64_t maxFileSize_;
  int nextTemporary_ = 0;
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
