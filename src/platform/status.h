// The outcome of an operation on a file: success, or a failure with the
// system's reason in words.

#ifndef WTR_PLATFORM_STATUS_H_
#define WTR_PLATFORM_STATUS_H_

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
    // Anything else the system refused or failed at.
    kFailed,
  };

  // Success.
  Status() = default;

  static Status notFound(std::string reason) {
    return Status(Code::kNotFound, std::move(reason));
  }
  static Status readOnly(std::string reason) {
    return Status(Code::kReadOnly, std::move(reason));
  }
  static Status failed(std::string reason) {
    return Status(Code::kFailed, std::move(reason));
  }

  bool ok() const { return code_ == Code::kOk; }
  Code code() const { return code_; }
  // What failed and why, as the system tells it: "Schreiben: kein Platz
  // mehr auf dem Datenträger". Empty for success.
  const std::string& reason() const { return reason_; }

 private:
  Status(Code code, std::string reason)
      : code_(code), reason_(std::move(reason)) {}

  Code code_ = Code::kOk;
  std::string reason_;
};

}  // namespace wtr

#endif  // WTR_PLATFORM_STATUS_H_
