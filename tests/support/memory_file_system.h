// A FileSystem that keeps its files in memory, by exact name: fast enough
// for tests that run a tool thousands of times over changed copies of a
// file.

#ifndef WTR_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
#define WTR_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "support/byte_image.h"

namespace wtr::testing {

class MemoryFileSystem final : public FileSystem {
 public:
  // The files by name; tests put, change and read them directly. A file
  // open for writing writes into its entry here.
  std::map<std::string, ByteVector> files;

  std::unique_ptr<File> openForReading(const std::string& path) override;
  std::unique_ptr<File> create(const std::string& path) override;
  std::unique_ptr<File> createTemporary(const std::string& nearPath,
                                        std::string& tempPath) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool syncDirectory(const std::string&) override { return true; }
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
