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

// The failure of a rename or a link `what`, with the error of
// GetLastError(): a file that a virus scanner or an indexer opened a moment
// ago refuses to be renamed or linked with "access denied" as often as with
// a sharing violation, so both are kInUse, and may pass when tried again.
// (A write-protected target is refused before it comes to that.)
Status nameFailure(std::string_view what);

}  // namespace wtr

#endif  // WTR_PLATFORM_WINDOWS_WINDOWS_ERRORS_H_
