// A FileSystem that passes every call on to another one, counts the calls by
// kind, overall and per file, and makes a chosen one fail: once, or from then
// on.
//
// A call belongs to the file name it was given: opening or creating `path`,
// and every operation on a file opened or created under that name. A
// temporary file belongs to the name it was made near, a duplicate to the
// file it copies, a rename to its target.
//
// A failed call reports the reason "eingestreuter Fehler" (injected fault).

#ifndef WTR_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
#define WTR_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace wtr::testing {

enum class Op {
  kOpenForReading,
  kCreateTemporary,
  kRename,
  kRemove,
  kSyncDirectory,
  kSeek,
  kRead,
  kWrite,
  kSync,
  kClose,
  kSize,
  kDuplicate,
};
inline constexpr int kOpCount = 12;
const char* opName(Op op);

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}
  // A copy would share the inner file system but count apart; to stack two,
  // pass the inner one as a FileSystem&.
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  // Makes call number `nth` (from 1) of kind `op` fail; with `persistent`
  // every later call of that kind fails too. A failed write first writes
  // half of its bytes, as a full disk does.
  void failAt(Op op, int nth, bool persistent = false) {
    failOp_ = op;
    failNth_ = nth;
    persistent_ = persistent;
    failPath_.clear();
  }

  // Like failAt, but counts only the calls that belong to `path`, so that the
  // calls on other files do not move the one that fails.
  void failOn(const std::string& path, Op op, int nth,
              bool persistent = false) {
    failAt(op, nth, persistent);
    failPath_ = path;
  }

  // One call, as it was counted.
  struct Call {
    Op op;
    std::string path;
  };
  // Every call so far, in order.
  const std::vector<Call>& log() const { return log_; }

  int calls(Op op) const { return calls_[static_cast<int>(op)]; }
  // The calls of kind `op` that belong to `path`.
  int calls(const std::string& path, Op op) const;

  // Counts a call of kind `op` that belongs to `path` and tells whether it is
  // to fail.
  bool shouldFail(Op op, const std::string& path = "");

  Status openForReading(const std::string& path,
                        std::unique_ptr<File>& file) override;
  bool matchFile(const std::string& path, std::string& name) override;
  Status createTemporary(const std::string& nearPath, std::string& tempPath,
                         std::unique_ptr<File>& file) override;
  Status duplicate(const std::string& path, const std::string& nearPath,
                   std::string& tempPath) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status remove(const std::string& path) override;
  Status syncDirectory(const std::string& path) override;

 private:
  // Passes a newly opened `file` on wrapped, so that its calls count.
  Status wrap(Status opened, std::unique_ptr<File>& file,
              const std::string& path);

  FileSystem& inner_;
  std::vector<Call> log_;
  std::array<int, kOpCount> calls_{};
  std::map<std::string, std::array<int, kOpCount>> pathCalls_;
  std::string failPath_;
  Op failOp_ = Op::kOpenForReading;
  int failNth_ = 0;
  bool persistent_ = false;
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
