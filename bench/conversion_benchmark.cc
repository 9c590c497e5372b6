// Whole conversions of generated stock files, in-process, with the files in
// a temporary folder.

#include <benchmark/benchmark.h>

#include "driver/conversion.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "support/files.h"
#include "support/stock_file_generator.h"

namespace wtr::bench {
namespace {

using testing::StockFileShape;

// Measures whole conversions of one generated stock file. Building the file and its folder happens
// before the loop, so neither counts towards the time.
void convertGenerated(benchmark::State& state, const StockFileShape& shape) {
  testing::TempDir dir;
  testing::generateStockFile(shape).writeTo(dir.path(), "BENCH");
  const auto system = newSystemFileSystem(dir.path());
  FileSystem& files = *system;
  // Each pass runs in the same folder, so from the second on a pass meets the files the earlier
  // ones left.
  for (auto _ : state) {
    StringConsole console;
    StringConsole errors;
    if (runConversion({"BENCH"}, files, console, errors) != 0) {
      state.SkipWithError("the conversion failed");
      return;
    }
  }
  // Seconds per price entry: entries times passes over the elapsed time, inverted. For example,
  // 100 entries converted 10 times in 2 s give 0.002 s.
  const long entries = testing::priceEntries(shape);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(entries),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

void BM_ConvertMaximumSize(benchmark::State& state) {
  convertGenerated(state, testing::kMaximumSize);
}
BENCHMARK(BM_ConvertMaximumSize)->Unit(benchmark::kMillisecond);

void BM_ConvertMidSize(benchmark::State& state) {
  convertGenerated(state, testing::kMidSize);
}
BENCHMARK(BM_ConvertMidSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wtr::bench

BENCHMARK_MAIN();
