// The failures of Win32 calls, as a Status with the system's reason in
// German words: "Schreiben: kein Platz mehr auf dem Datenträger".

#ifndef WTR_PLATFORM_WINDOWS_WINDOWS_ERRORS_H_
#define WTR_PLATFORM_WINDOWS_WINDOWS_ERRORS_H_

#include <windows.h>

#include <string_view>

#include "base/status.h"

namespace wtr {

// The failure of the operation `what` with the system error `error`.
Status failure(std::string_view what, DWORD error);

// The failure of the operation `what` with the error of GetLastError().
Status lastFailure(std::string_view what);

// The failure of the operation `what` for a reason the program found.
Status failure(std::string_view what, std::string_view reason);

}  // namespace wtr

#endif  // WTR_PLATFORM_WINDOWS_WINDOWS_ERRORS_H_
