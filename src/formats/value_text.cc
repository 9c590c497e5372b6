#include "formats/value_text.h"

#include <bit>
#include <charconv>
#include <cstdio>

#include "formats/cp437.h"
#include "formats/text.h"

namespace wtr {

std::string formatFloat(std::uint32_t bits) {
  // Every NaN as "nan" with its sign, quiet or signalling, whatever the
  // standard library would add to it ("-nan(snan)"), so that every build
  // writes the same text.
  if ((bits & 0x7F800000) == 0x7F800000 && (bits & 0x007FFFFF) != 0) {
    return (bits & 0x80000000) != 0 ? "-nan" : "nan";
  }
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::bit_cast<float>(bits));
  return std::string(buffer, result.ptr);
}

std::string fieldText(ConstBytes field) { return cp437ToUtf8(textOf(field)); }

std::string hexWord(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X",
                static_cast<unsigned>(value) & 0xFFFF);
  return text;
}

std::string hexBytes(ConstBytes bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace wtr
