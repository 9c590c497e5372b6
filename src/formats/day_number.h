// The serial day number of a date, which orders the dates of the price
// history and measures the gaps between them.

#ifndef WTR_FORMATS_DAY_NUMBER_H_
#define WTR_FORMATS_DAY_NUMBER_H_

#include <array>
#include <cstdint>

#include "formats/coding.h"
#include "formats/date_key.h"

namespace wtr {

namespace day_number_internal {

// For every year y, as its 16-bit pattern: 365 y + (y - 1) / 4 - 3 / (4 ((y -
// 1) / 100) + 1), in 16-bit arithmetic.
extern const std::array<std::int16_t, 65536> kYearTerms;

// For every month byte m, read as a signed byte: 31 (m - 1), less
// trunc(0.4 m + 2.3) (evaluated in double, as the old program did) for
// months other than 1 and 2.
struct MonthTerms {
  std::array<std::int16_t, 256> term;
  // 1 for months other than 1 and 2: they get the leap day of a year
  // divisible by 4.
  std::array<std::int8_t, 256> afterFebruary;
};

constexpr MonthTerms makeMonthTerms() {
  MonthTerms t{};
  for (int byte = 0; byte < 256; ++byte) {
    const int m = static_cast<std::int8_t>(byte);
    const bool janOrFeb = m == 1 || m == 2;
    t.term[byte] = static_cast<std::int16_t>(
        31 * (m - 1) - (janOrFeb ? 0 : static_cast<int>(0.4 * m + 2.3)));
    t.afterFebruary[byte] = janOrFeb ? 0 : 1;
  }
  return t;
}

inline constexpr MonthTerms kMonthTerms = makeMonthTerms();

}  // namespace day_number_internal

// The day number of `date`, exactly as the old program computed it: the sum
//   365 y + 31 (m - 1) + d + (y - 1) / 4 - 3 / (4 ((y - 1) / 100) + 1)
// less trunc(0.4 m + 2.3) for months other than 1 and 2, all in 16-bit
// two's-complement arithmetic, then widened, plus 1 for months other than 1
// and 2 in years divisible by 4. Day and month count as signed bytes.
//
// From 29 December 1883 (-32768) to 2 June 2063 (32767) it rises by one a
// day; every year divisible by 4 has a 29 February. Outside that span the
// 16-bit sum wraps, and such dates are ordered by the wrapped values. The
// result lies between -32768 and 32768.
inline std::int32_t dayNumber(DateKey date) {
  using day_number_internal::kMonthTerms;
  using day_number_internal::kYearTerms;
  const auto year = static_cast<std::uint16_t>(date.year);
  // Sums modulo 2^16 do not depend on where the wrapping happens, so one
  // wrap of the whole sum gives the 16-bit result.
  const std::int16_t sum =
      wrap16(kYearTerms[year] + kMonthTerms.term[date.month] +
             static_cast<std::int8_t>(date.day));
  // Widened before the leap day is added, so 32767 becomes 32768.
  const bool leapYear = (year & 3) == 0;
  return sum + (leapYear ? kMonthTerms.afterFebruary[date.month] : 0);
}

}  // namespace wtr

#endif  // WTR_FORMATS_DAY_NUMBER_H_
