// A FileSystem that passes every call on to another one, counts the calls by
// kind, overall and per file, and makes a chosen one fail: once, or from then
// on.
//
// A call belongs to the file name it was given: opening or creating `path`,
// and every operation on a file opened or created under that name. A
// temporary file belongs to the name it was made near, a link to the file
// it names again, a rename to its target, a listing to the path whose folder
// it lists.
//
// A failed call reports the reason "eingestreuter Fehler" (injected fault),
// with the code kIOError unless failWith says another. Pauses between tries
// are counted, not waited.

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
  kListFolder,
  kLink,
  kRenameNew,
};
inline constexpr int kOpCount = 14;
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

  // The code of the failures to come.
  void failWith(Status::Code code) { failCode_ = code; }

  // The pauses asked for, in milliseconds.
  const std::vector<int>& pauses() const { return pauses_; }

  // One call, as it was counted.
  struct Call {
    Op op;
    std::string path;
    // The file the call was made on, numbered from 1 in the order they
    // were opened or created (the call that opens it has its number too);
    // 0 for the calls on names.
    int file = 0;
  };
  // Every call so far, in order.
  const std::vector<Call>& log() const { return log_; }

  int calls(Op op) const { return calls_[static_cast<int>(op)]; }
  // The calls of kind `op` that belong to `path`.
  int calls(const std::string& path, Op op) const;

  // Counts a call of kind `op` that belongs to `path` (made on file number
  // `file`) and tells whether it is to fail.
  bool shouldFail(Op op, const std::string& path = "", int file = 0);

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
  void pause(int milliseconds) override { pauses_.push_back(milliseconds); }

  // The failure of a call of kind `op`.
  Status injected(Op op) const;

 private:
  // Passes a newly opened `file` on wrapped, so that its calls count.
  Status wrap(Status opened, std::unique_ptr<File>& file,
              const std::string& path, int number);

  FileSystem& inner_;
  std::vector<Call> log_;
  int files_ = 0;
  std::array<int, kOpCount> calls_{};
  std::map<std::string, std::array<int, kOpCount>> pathCalls_;
  std::string failPath_;
  Op failOp_ = Op::kOpenForReading;
  int failNth_ = 0;
  bool persistent_ = false;
  Status::Code failCode_ = Status::Code::kIOError;
  std::vector<int> pauses_;
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
