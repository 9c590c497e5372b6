/*
 * Converts text between UTF-8 and UTF-16 piece by piece, appending each result to the ones before.
 * Each piece takes two API calls: the first, without a buffer, returns the length, and the second
 * fills the newly grown end of the string. Both conversions to UTF-16 share one loop and differ in
 * the flag that makes invalid input fail.
 */
#include "platform/windows/utf16.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace wtr {
namespace {

// The conversions go in pieces that the API's int counts can hold.
constexpr std::size_t kConversionPiece = INT_MAX / 4;

bool convertToUtf16(std::string_view utf8, DWORD flags, std::wstring& utf16) {
  utf16.clear();
  while (!utf8.empty()) {
    std::size_t n = std::min(utf8.size(), kConversionPiece);
    // Never cut a sequence: step back over its continuation bytes.
    while (n < utf8.size() && n > 0 && (utf8[n] & 0xC0) == 0x80) --n;
    const int size = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(),
                                           static_cast<int>(n), nullptr, 0);
    // Also ends the loop when n is 0, which the API refuses; remove_prefix(0) would never finish.
    if (size <= 0) return false;
    const std::size_t at = utf16.size();
    utf16.resize(at + static_cast<std::size_t>(size));
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(n),
                          utf16.data() + at, size);
    utf8.remove_prefix(n);
  }
  return true;
}

}  // namespace

bool toUtf16(std::string_view utf8, std::wstring& utf16) {
  return convertToUtf16(utf8, MB_ERR_INVALID_CHARS, utf16);
}

std::wstring toUtf16ForDisplay(std::string_view utf8) {
  std::wstring utf16;
  convertToUtf16(utf8, 0, utf16);
  return utf16;
}

std::string toUtf8(std::wstring_view utf16) {
  std::string utf8;
  while (!utf16.empty()) {
    // One unit gives at most three UTF-8 bytes, so a piece's size still fits an int.
    std::size_t n = std::min(utf16.size(), kConversionPiece);
    // Never cut a surrogate pair.
    if (n < utf16.size() && n > 0 && utf16[n - 1] >= 0xD800 &&
        utf16[n - 1] < 0xDC00) {
      // The high half moves to the next piece: D83D DE00 cut apart would give two U+FFFD.
      --n;
    }
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(n),
                              nullptr, 0, nullptr, nullptr);
    if (size <= 0) break;
    const std::size_t at = utf8.size();
    utf8.resize(at + static_cast<std::size_t>(size));
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(n),
                          utf8.data() + at, size, nullptr, nullptr);
    utf16.remove_prefix(n);
  }
  return utf8;
}

}  // namespace wtr
