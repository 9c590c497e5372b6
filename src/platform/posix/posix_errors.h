// The failures of POSIX calls, as a Status with the system's reason in
// German words: "Schreiben: kein Platz mehr auf dem Datenträger".

#ifndef WTR_PLATFORM_POSIX_POSIX_ERRORS_H_
#define WTR_PLATFORM_POSIX_POSIX_ERRORS_H_

#include <string_view>

#include "base/status.h"

namespace wtr {

// The failure of the operation `what` with the error number `error`.
Status failure(std::string_view what, int error);

// The failure of the operation `what` with the error number in errno.
Status lastFailure(std::string_view what);

}  // namespace wtr

#endif  // WTR_PLATFORM_POSIX_POSIX_ERRORS_H_
