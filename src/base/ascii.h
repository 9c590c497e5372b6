// Letter case as the DOS file names and the base name know it: a to z and A
// to Z only; umlauts and every other byte stay as they are.

#ifndef WTR_BASE_ASCII_H_
#define WTR_BASE_ASCII_H_

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The name among `names` that equals `name` up to the letter case of a to
// z; of several, the first in byte order. Every file system that does not
// match names up to letter case itself finds a file so.
inline std::optional<std::string> matchIgnoringAsciiCase(
    std::string_view name, const std::vector<std::string>& names) {
  const std::string* match = nullptr;
  for (const std::string& candidate : names) {
    if (equalIgnoringAsciiCase(candidate, name) &&
        (match == nullptr || candidate < *match)) {
      match = &candidate;
    }
  }
  if (match == nullptr) return std::nullopt;
  return *match;
}

}  // namespace wtr

#endif  // WTR_BASE_ASCII_H_
