// Numbers, dates and texts as wtrdump writes them, and padding to columns.

#ifndef WTR_INSPECT_FORMATTING_H_
#define WTR_INSPECT_FORMATTING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/coding.h"

namespace wtr {

// The float with the bits `bits` as the shortest decimal that reads back to
// the same single-precision value (as std::to_chars writes it): "120.5",
// "1e+10", "-0", "nan", "inf".
std::string formatFloat(std::uint32_t bits);

// The text of a code page 437 field, up to its terminator, as UTF-8.
std::string fieldText(ConstBytes field);

// A 16-bit format mark as the format tables write it: "0x350A".
std::string hexWord(int value);

// The bytes as two-digit hexadecimal numbers separated by spaces.
std::string hexBytes(ConstBytes bytes);

// The bytes as decimal numbers separated by spaces.
std::string decimalBytes(ConstBytes bytes);

// The number of characters of a UTF-8 text (every character of the listings
// takes one column).
std::size_t displayWidth(std::string_view utf8);

// `text` followed, or preceded, by spaces up to `width` columns; a longer
// text stays whole.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);

// One line of a header listing: the label in a column of its own, then the
// value.
std::string labelLine(std::string_view label, std::string_view value);

}  // namespace wtr

#endif  // WTR_INSPECT_FORMATTING_H_
