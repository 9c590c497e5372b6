#include "listing/columns.h"

namespace wtr {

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
  for (const char c : utf8)
    width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  const std::size_t shown = displayWidth(text);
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
