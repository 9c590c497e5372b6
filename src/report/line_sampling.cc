#include "report/line_sampling.h"

#include <algorithm>
#include <cmath>

namespace wtr {

LineRuns sampleLine(std::span<const int> columns,
                    std::span<const std::int32_t> days,
                    std::span<const std::optional<double>> values,
                    std::int32_t longestGap) {
  const std::size_t count =
      std::min({columns.size(), days.size(), values.size()});
  const auto present = [&](std::size_t i) {
    return values[i].has_value() && std::isfinite(*values[i]);
  };
  // The next date from `i` on that has a value; `count` when none has.
  const auto nextValue = [&](std::size_t i) {
    while (i < count && !present(i)) ++i;
    return i;
  };
  // Whether the line runs on from the value at `from` to the one at `to`.
  const auto joined = [&](std::size_t from, std::size_t to) {
    return std::abs(static_cast<std::int64_t>(days[to]) - days[from]) <=
           longestGap;
  };
  LineRuns runs;
  std::size_t i = nextValue(0);
  while (i < count) {
    std::vector<std::size_t>& run = runs.emplace_back();
    bool runGoesOn = true;
    while (runGoesOn) {
      // One stretch of values in the column of date i.
      const std::size_t first = i;
      std::size_t lowest = i;
      std::size_t highest = i;
      std::size_t last = i;
      for (;;) {
        const std::size_t next = nextValue(last + 1);
        if (next == count || !joined(last, next)) {
          runGoesOn = false;
          i = next;
          break;
        }
        if (columns[next] != columns[first]) {
          i = next;
          break;
        }
        last = next;
        if (*values[last] < *values[lowest]) lowest = last;
        if (*values[last] > *values[highest]) highest = last;
      }
      std::size_t kept[] = {first, lowest, highest, last};
      std::sort(std::begin(kept), std::end(kept));
      for (const std::size_t k : kept) {
        if (run.empty() || run.back() != k) run.push_back(k);
      }
    }
  }
  return runs;
}

}  // namespace wtr
