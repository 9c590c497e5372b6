// Old stock files of chosen sizes for benchmarks, the same on every run.

#ifndef WTR_BENCH_STOCK_FILE_GENERATOR_H_
#define WTR_BENCH_STOCK_FILE_GENERATOR_H_

#include <string>

#include "support/old_stock_file.h"

namespace wtr::bench {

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
testing::OldStockFile generateStockFile(const StockFileShape& shape);

// The number of price entries in use in a file of `shape`.
long priceEntries(const StockFileShape& shape);

}  // namespace wtr::bench

#endif  // WTR_BENCH_STOCK_FILE_GENERATOR_H_
