// How a system layer turns a failure into a Status: the operation, then the
// reason from system_texts.h ("Schreiben: kein Platz mehr auf dem
// Datenträger"), of the kind of failure that its own code stands for.

#ifndef WTR_PLATFORM_SYSTEM_FAILURE_H_
#define WTR_PLATFORM_SYSTEM_FAILURE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/status.h"

namespace wtr {

// "what: reason".
inline std::string failureReason(std::string_view what,
                                 std::string_view reason) {
  return std::string(what) + ": " + std::string(reason);
}

// A failure that the program found itself, or that no system code tells.
inline Status ioFailure(std::string_view what, std::string_view reason) {
  return Status::ioError(failureReason(what, reason));
}

// One of a system's own failure codes: its reason, and the kind of failure
// it is (Status::ioError when none of the others).
template <typename Code>
struct KnownFailure {
  Code code;
  std::string_view reason;
  Status (*kind)(std::string) = &Status::ioError;
};

// The failure of the operation `what` with `code`, as the first entry of
// `known` with that code tells it; any other code is an I/O error for
// `otherReason`.
template <typename Code, std::size_t n>
Status systemFailure(std::string_view what, const Code& code,
                     const KnownFailure<Code> (&known)[n],
                     std::string_view otherReason) {
  for (const KnownFailure<Code>& entry : known) {
    if (entry.code == code)
      return entry.kind(failureReason(what, entry.reason));
  }
  return ioFailure(what, otherReason);
}

}  // namespace wtr

#endif  // WTR_PLATFORM_SYSTEM_FAILURE_H_
