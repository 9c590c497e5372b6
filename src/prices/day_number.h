// The serial day number of a date, which orders the dates of the price
// history and measures the gaps between them.

#ifndef WTR_PRICES_DAY_NUMBER_H_
#define WTR_PRICES_DAY_NUMBER_H_

#include <cstdint>

#include "formats/date_key.h"

namespace wtr {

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
std::int32_t dayNumber(const DateKey& date);

}  // namespace wtr

#endif  // WTR_PRICES_DAY_NUMBER_H_
