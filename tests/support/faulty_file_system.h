// A FileSystem that passes every call on to another one, counts the calls by
// kind, and makes a chosen one fail: once, or from then on. The counting and
// the failing can be narrowed to the files of one name.

#ifndef WTR_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
#define WTR_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace wtr::testing {

enum class Op {
  kOpenForReading,
  kCreate,
  kCreateTemporary,
  kRename,
  kRemove,
  kSyncDirectory,
  kSeek,
  kRead,
  kWrite,
  kSync,
  kClose,
};
inline constexpr int kOpCount = 11;
const char* opName(Op op);

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // Makes call number `nth` (from 1) of kind `op` fail; with `persistent`
  // every later call of that kind fails too. A failed write first writes
  // half of its bytes, as a full disk does.
  void failAt(Op op, int nth, bool persistent = false) {
    failOp_ = op;
    failNth_ = nth;
    persistent_ = persistent;
  }

  // Counts and fails only the calls on paths that end with `pathEnd`, and
  // on the files opened under such a path; all other calls pass untouched.
  // For a rename either path counts; for a temporary file, the path it is
  // made near.
  void watchOnly(std::string pathEnd) { pathEnd_ = std::move(pathEnd); }

  // The number of calls of kind `op` so far that were watched.
  int calls(Op op) const { return calls_[static_cast<int>(op)]; }

  // Whether calls on `path` are watched.
  bool watches(const std::string& path) const;

  // Counts a watched call of kind `op` and tells whether it is to fail.
  bool shouldFail(Op op, bool watched = true);

  std::unique_ptr<File> openForReading(const std::string& path) override;
  std::unique_ptr<File> create(const std::string& path) override;
  std::unique_ptr<File> createTemporary(const std::string& nearPath,
                                        std::string& tempPath) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool syncDirectory(const std::string& path) override;

 private:
  std::unique_ptr<File> wrap(std::unique_ptr<File> file, bool watched);

  FileSystem& inner_;
  std::array<int, kOpCount> calls_{};
  Op failOp_ = Op::kOpenForReading;
  int failNth_ = 0;
  bool persistent_ = false;
  std::string pathEnd_;
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
