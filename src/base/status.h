// The outcome of every operation that can fail: success, or one of a few
// kinds of failure with the reason in words ("Schreiben: kein Platz mehr auf
// dem Datenträger", "BASE.NDX ist beschädigt: ..."). Nothing below a
// program's command layer prints a failure; the command layer turns a
// Status into the program's message.

#ifndef WTR_BASE_STATUS_H_
#define WTR_BASE_STATUS_H_

#include <string>
#include <utility>

namespace wtr {

class [[nodiscard]] Status {
 public:
  enum class Code {
    kOk,
    // The file or folder does not exist.
    kNotFound,
    // The file exists, but no one may write it.
    kReadOnly,
    // The disk, a quota or a file size limit is full.
    kNoSpace,
    // A file or folder has the name that a new file was to get.
    kExists,
    // Another program holds the file for the moment (a virus scanner or an
    // indexer that opened it); the same call may succeed a little later.
    kInUse,
    // The file is there and readable, but its content is not what its kind
    // must hold.
    kDamaged,
    // Anything else the system refused or failed at.
    kIOError,
  };

  // Success.
  Status() = default;

  static Status notFound(std::string reason) {
    return Status(Code::kNotFound, std::move(reason));
  }
  static Status readOnly(std::string reason) {
    return Status(Code::kReadOnly, std::move(reason));
  }
  static Status noSpace(std::string reason) {
    return Status(Code::kNoSpace, std::move(reason));
  }
  static Status exists(std::string reason) {
    return Status(Code::kExists, std::move(reason));
  }
  static Status inUse(std::string reason) {
    return Status(Code::kInUse, std::move(reason));
  }
  // A reader that cannot name the damage in the program's words leaves the
  // reason empty and says what it found in a findings struct of its own.
  static Status damaged(std::string reason = "") {
    return Status(Code::kDamaged, std::move(reason));
  }
  static Status ioError(std::string reason) {
    return Status(Code::kIOError, std::move(reason));
  }

  bool ok() const { return code_ == Code::kOk; }
  Code code() const { return code_; }
  bool isNotFound() const { return code_ == Code::kNotFound; }
  // What failed and why. Empty for success.
  const std::string& reason() const { return reason_; }

  // The same failure told in other words, such as a program's own message.
  Status retold(std::string reason) const {
    return ok() ? Status() : Status(code_, std::move(reason));
  }

 private:
  Status(Code code, std::string reason)
      : code_(code), reason_(std::move(reason)) {}

  Code code_ = Code::kOk;
  std::string reason_;
};

}  // namespace wtr

#endif  // WTR_BASE_STATUS_H_
