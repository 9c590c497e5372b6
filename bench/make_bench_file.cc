// Writes a generated stock file BENCH (BENCH.IDX and BENCH.WTR) into a
// folder, for timing whole runs of the converter:
//   make_bench_file FOLDER max|mid|STOCKS:DATES
// STOCKS:DATES gives that many stocks over that many dates, each block with
// room for one entry more than the dates.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/stock_file_generator.h"

int main(int argc, char** argv) {
  const std::string size = argc == 3 ? argv[2] : "";
  wtr::testing::StockFileShape shape = wtr::testing::kMaximumSize;
  if (size == "mid") {
    shape = wtr::testing::kMidSize;
  } else if (size != "max") {
    const std::size_t colon = size.find(':');
    const int stocks = colon == std::string::npos
                           ? 0
                           : std::atoi(size.substr(0, colon).c_str());
    const int dates =
        colon == std::string::npos ? 0 : std::atoi(size.c_str() + colon + 1);
    if (stocks < 1 || stocks > 312 || dates < 1 || dates > 2000) {
      std::fprintf(stderr,
                   "usage: make_bench_file FOLDER max|mid|STOCKS:DATES "
                   "(1 to 312 stocks, 1 to 2000 dates)\n");
      return 2;
    }
    shape = {stocks, dates + 1, dates};
  }
  wtr::testing::generateStockFile(shape).writeTo(argv[1], "BENCH");
  return 0;
}
