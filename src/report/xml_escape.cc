/*
 * Copies text to the output one UTF-8 sequence at a time and replaces what must not appear there
 * as it is. appendEscapedXml asks decodeUtf8 for the next sequence, then chooses by its code point
 * among a character reference, the original bytes and U+FFFD. escapeXml is the same loop on a
 * fresh string.
 */
#include "report/xml_escape.h"

#include <cstddef>
#include <cstdint>

namespace wtr {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `text` and
// its code point, or 0 when it is not well-formed (overlong forms,
// surrogates and values above U+10FFFF included).
std::size_t decodeUtf8(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint8_t>(text[i]);
  };
  // Reads the first byte unchecked, so text must not be empty; the loop in appendEscapedXml sees
  // to that.
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // min catches overlong forms: C0 BC decodes to 0x3C, the code of "<", but two bytes must hold at
  // least 0x80.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return 0;
  }
  return length;
}

bool xmlCarries(char32_t code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  if (code >= 0x7F && code <= 0x9F) return false;
  return code != 0xFFFE && code != 0xFFFF;
}

}  // namespace

void appendEscapedXml(std::string& out, std::string_view text) {
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = decodeUtf8(text, code);
    if (length == 0) {
      out += kReplacement;
      // Dropping a single byte lets decoding resume right behind it: in C3 followed by "<", the
      // "<" is still escaped.
      text.remove_prefix(1);
      continue;
    }
    switch (code) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (xmlCarries(code)) {
          out += text.substr(0, length);
        } else {
          out += kReplacement;
        }
    }
    text.remove_prefix(length);
  }
}

std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscapedXml(out, text);
  return out;
}

}  // namespace wtr
