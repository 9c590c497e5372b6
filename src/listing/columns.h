// The columns of wtrdump's listings: padding by characters, a header line
// with its label in a column of its own, and bytes in decimal. The labels
// come from the field tables of the layouts (formats/field_table.h).

#ifndef WTR_LISTING_COLUMNS_H_
#define WTR_LISTING_COLUMNS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/coding.h"
#include "formats/field_table.h"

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

// The label line of the field of `table` at `offset` in `image`: its label,
// then its value as its type is shown (a single byte in decimal, several in
// hexadecimal).
std::string fieldLine(const FieldTable& table, ConstBytes image,
                      std::size_t offset);

// What a record of the new index in slot `slot` is, for a listing's
// column: "Aktie N" for a stock record (the stock's number from 1, as
// every tool counts them), "Liste" for a list record, "-" for an empty
// one, else its kind as a number.
std::string recordKind(std::int16_t kind, int slot);

// The label of the field of `table` at `offset`.
const std::string& labelAt(const FieldTable& table, std::size_t offset);

}  // namespace wtr

#endif  // WTR_LISTING_COLUMNS_H_
