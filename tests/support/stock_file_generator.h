// Large old stock files of chosen sizes, the same on every run, for the
// benchmarks, the tests of the largest files and the fuzz corpus.

#ifndef WTR_TESTS_SUPPORT_STOCK_FILE_GENERATOR_H_
#define WTR_TESTS_SUPPORT_STOCK_FILE_GENERATOR_H_

#include <string>

#include "support/old_stock_file.h"

namespace wtr::testing {

struct StockFileShape {
  int stocks;
  int entriesPerBlock;
  int dates;  // distinct trading days shared by the stocks
};

// The largest stock file the formats allow: 312 stocks, every block full with
// 2001 entries, 2000 distinct dates.
inline constexpr StockFileShape kMaximumSize = {312, 2001, 2000};
// A middling one: 50 stocks over about 750 dates.
inline constexpr StockFileShape kMidSize = {50, 800, 750};

// Builds a stock file of `shape`. Every stock holds prices on (nearly) all
// the dates, in one of several orders: oldest first, newest first, shuffled,
// or oldest first starting from the middle. Every full block repeats some
// dates, and every fifth stock repeats many: it uses only three quarters of
// the dates.
OldStockFile generateStockFile(const StockFileShape& shape);

// The number of price entries in use in a file of `shape`.
long priceEntries(const StockFileShape& shape);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_STOCK_FILE_GENERATOR_H_
