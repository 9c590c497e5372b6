// Writes a generated stock file BENCH (BENCH.IDX and BENCH.WTR) into a
// folder, for timing whole runs of the converter:
//   make_bench_file FOLDER max|mid

#include <cstdio>
#include <string>

#include "support/stock_file_generator.h"

int main(int argc, char** argv) {
  const std::string size = argc == 3 ? argv[2] : "";
  if (size != "max" && size != "mid") {
    std::fprintf(stderr, "usage: make_bench_file FOLDER max|mid\n");
    return 2;
  }
  const auto shape =
      size == "max" ? wtr::testing::kMaximumSize : wtr::testing::kMidSize;
  wtr::testing::generateStockFile(shape).writeTo(argv[1], "BENCH");
  return 0;
}
