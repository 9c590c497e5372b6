// Text between the program, which holds it in UTF-8, and the Windows API,
// which takes and gives UTF-16.

#ifndef WTR_PLATFORM_WINDOWS_UTF16_H_
#define WTR_PLATFORM_WINDOWS_UTF16_H_

#include <string>
#include <string_view>

namespace wtr {

// `utf8` in UTF-16. False, with `utf16` undefined, when `utf8` is not valid
// UTF-8: a name must not quietly become another one.
bool toUtf16(std::string_view utf8, std::wstring& utf16);

// `utf8` in UTF-16, with U+FFFD for every byte that is not valid UTF-8: for
// text that is only shown.
std::wstring toUtf16ForDisplay(std::string_view utf8);

// `utf16` in UTF-8, with U+FFFD for an unpaired surrogate.
std::string toUtf8(std::wstring_view utf16);

}  // namespace wtr

#endif  // WTR_PLATFORM_WINDOWS_UTF16_H_
