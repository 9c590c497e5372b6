// The failures of the browser's file calls as a Status with the reason in
// German words: "Öffnen: Datei oder Ordner nicht gefunden".

#ifndef WTR_PLATFORM_WEB_WEB_ERRORS_H_
#define WTR_PLATFORM_WEB_WEB_ERRORS_H_

#include <string>
#include <string_view>

#include "base/status.h"

namespace wtr {

// The text the last call of the page left (web_imports.h).
std::string takePending();

// The failure of the operation `what`, from the exception the last call of
// the page left: its name (a DOMException's, or "ExistsError") and message.
Status lastWebFailure(std::string_view what);

}  // namespace wtr

#endif  // WTR_PLATFORM_WEB_WEB_ERRORS_H_
