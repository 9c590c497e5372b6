// Letter case as the DOS file names and the base name know it: a to z and A
// to Z only; umlauts and every other byte stay as they are.

#ifndef WTR_BASE_ASCII_H_
#define WTR_BASE_ASCII_H_

#include <algorithm>
#include <string_view>

namespace wtr {

// `c` upper-cased when it is one of a to z.
constexpr char toUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when `a` and `b` are the same up to the letter case of a to z.
constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return toUpperAscii(x) == toUpperAscii(y);
         });
}

}  // namespace wtr

#endif  // WTR_BASE_ASCII_H_
