/*
 * Turns raw bits, bytes and fields into the text of the listings and pads text to columns. Both
 * padding functions measure with displayWidth, so a text with umlauts lines up although it has
 * more bytes than columns. No state is kept.
 */
#include "inspect/formatting.h"

#include <bit>
#include <charconv>
#include <cstdio>

#include "formats/cp437.h"
#include "formats/text.h"

namespace wtr {

std::string formatFloat(std::uint32_t bits) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::bit_cast<float>(bits));
  // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
  return std::string(buffer, result.ptr);
}

std::string fieldText(ConstBytes field) { return cp437ToUtf8(textOf(field)); }

std::string hexWord(int value) {
  char text[16];
  // The mask holds a negative value to four digits: -1 gives 0xFFFF, not 0xFFFFFFFF.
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

std::string decimalBytes(ConstBytes bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += std::to_string(byte);
  }
  return text;
}

std::size_t displayWidth(std::string_view utf8) {
  std::size_t width = 0;
  // UTF-8 continuation bytes (10xxxxxx) add nothing: "ü" is C3 BC, and only C3 counts.
  for (const char c : utf8)
    width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  const std::size_t shown = displayWidth(text);
  // The test comes first because width - shown is unsigned and would wrap to a huge count for a
  // longer text.
  if (shown < width) padded.append(width - shown, ' ');
  return padded;
}

std::string padLeft(std::string_view text, std::size_t width) {
  const std::size_t shown = displayWidth(text);
  std::string padded(shown < width ? width - shown : 0, ' ');
  padded += text;
  return padded;
}

std::string labelLine(std::string_view label, std::string_view value) {
  return padRight(label, 22) + std::string(value) + "\n";
}

}  // namespace wtr
