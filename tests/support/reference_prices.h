// What the price history of a conversion must come to, worked out step by
// step from the old files with the reference date table: both passes, the
// capacity, every value row, slot 0 and the list records. It shares no code
// with the converter's price conversion, so the two check each other.

#ifndef WTR_TESTS_SUPPORT_REFERENCE_PRICES_H_
#define WTR_TESTS_SUPPORT_REFERENCE_PRICES_H_

#include <vector>

#include "support/byte_image.h"

namespace wtr::testing {

struct ReferencePrices {
  // The whole AKT file.
  ByteVector akt;
  int dateCount = 0;
  int dateCapacity = 0;
  int recordCount = 0;
  // valueCount of every slot from 0 to recordCount - 1.
  std::vector<int> valueCounts;
};

// The price history that converting the old index `idx` (which the converter
// accepts) and the old price file `wtr` must give.
ReferencePrices referencePrices(const ByteVector& idx, const ByteVector& wtr);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_REFERENCE_PRICES_H_
