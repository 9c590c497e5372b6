#include "report/line_sampling.h"

#include <algorithm>
#include <cmath>

namespace wtr {

LineRuns sampleLine(std::span<const int> columns,
                    std::span<const std::optional<double>> values) {
  const std::size_t count = std::min(columns.size(), values.size());
  const auto present = [&](std::size_t i) {
    return values[i].has_value() && std::isfinite(*values[i]);
  };
  LineRuns runs;
  std::size_t i = 0;
  while (i < count) {
    if (!present(i)) {
      ++i;
      continue;
    }
    std::vector<std::size_t>& run = runs.emplace_back();
    while (i < count && present(i)) {
      // One stretch of dates in the column of date i.
      const std::size_t first = i;
      std::size_t lowest = i;
      std::size_t highest = i;
      for (++i; i < count && present(i) && columns[i] == columns[first]; ++i) {
        if (*values[i] < *values[lowest]) lowest = i;
        if (*values[i] > *values[highest]) highest = i;
      }
      std::size_t kept[] = {first, lowest, highest, i - 1};
      std::sort(std::begin(kept), std::end(kept));
      for (const std::size_t k : kept) {
        if (run.empty() || run.back() != k) run.push_back(k);
      }
    }
  }
  return runs;
}

}  // namespace wtr
