// The columns of wtrdump's listings: padding by characters, a header line
// with its label in a column of its own, and bytes in decimal.

#ifndef WTR_LISTING_COLUMNS_H_
#define WTR_LISTING_COLUMNS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/coding.h"

namespace wtr {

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

#endif  // WTR_LISTING_COLUMNS_H_
