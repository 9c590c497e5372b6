// Dates of the price history.
//
// DateKey, 4 bytes: year int16 | day byte | month byte.
// DateEntry, 8 bytes, an entry of the date table in memory and in the AKT
// file: DateKey | column int16 | gap int16.
//
// The old price file keeps month before day; the new files keep day before
// month. Dates are ordered only through their day number (day_number.h).

#ifndef WTR_FORMATS_DATE_KEY_H_
#define WTR_FORMATS_DATE_KEY_H_

#include <cstddef>
#include <cstdint>

#include "formats/coding.h"
#include "formats/field_table.h"

namespace wtr {

struct DateKey {
  static constexpr std::size_t kSize = 4;

  std::int16_t year = 0;
  std::uint8_t day = 0;
  std::uint8_t month = 0;

  static DateKey decode(ConstBytes b, std::size_t offset) {
    return {getInt16(b, offset), b[offset + 2], b[offset + 3]};
  }
  void encode(Bytes b, std::size_t offset) const {
    putInt16(b, offset, year);
    b[offset + 2] = day;
    b[offset + 3] = month;
  }

  friend bool operator==(const DateKey&, const DateKey&) = default;
};

struct DateEntry {
  static constexpr std::size_t kSize = 8;
  static constexpr std::size_t kDate = 0;
  static constexpr std::size_t kColumn = 4;
  static constexpr std::size_t kGap = 6;
};

const FieldTable& dateEntryFields();

}  // namespace wtr

#endif  // WTR_FORMATS_DATE_KEY_H_
