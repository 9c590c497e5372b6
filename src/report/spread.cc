/*
 * Turns many chart lines into a summary: quantiles across the lines for each date, and the indices
 * of the lines that end highest and lowest. drawnValues first fills the short gaps of a line, and
 * spreadOf works on those filled lines, so that a stock with a missing day inside a short gap
 * still counts on that day. `days` and the values run in parallel by index, and the results have
 * one place for each day.
 */
#include "report/spread.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace wtr {
namespace {

// The quantile `p` of the sorted `values` (not empty).
double quantile(std::span<const double> values, double p) {
  // Interpolates between neighbours: for 10, 20, 30, 40 and p = 0.25, h is 0.75 and the result
  // 17.5.
  const double h = static_cast<double>(values.size() - 1) * p;
  const std::size_t below = static_cast<std::size_t>(std::floor(h));
  if (below + 1 >= values.size()) return values.back();
  return values[below] +
         (h - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

}  // namespace

std::vector<std::optional<double>> drawnValues(
    std::span<const std::int32_t> days,
    std::span<const std::optional<double>> values, std::int32_t longestGap) {
  const std::size_t count = std::min(days.size(), values.size());
  std::vector<std::optional<double>> drawn(days.size());
  std::optional<std::size_t> previous;
  for (std::size_t i = 0; i < count; ++i) {
    if (!isDrawnValue(values[i])) continue;
    drawn[i] = *values[i];
    if (previous && i > *previous + 1) {
      // Days may run backwards or repeat, hence the absolute value below and the separate case for
      // a span of 0.
      const std::int64_t span =
          static_cast<std::int64_t>(days[i]) - days[*previous];
      if (std::llabs(span) <= longestGap) {
        const double from = *values[*previous];
        for (std::size_t j = *previous + 1; j < i; ++j) {
          const double share =
              span == 0 ? 0
                        : static_cast<double>(days[j] - days[*previous]) /
                              static_cast<double>(span);
          // Days 0, 10 and 40 with 100, unset and 130 give a share of 0.25 and the value 107.5.
          drawn[j] = from + share * (*values[i] - from);
        }
      }
    }
    // Moves on even after a gap left open, so the next gap is measured from the latest value.
    previous = i;
  }
  return drawn;
}

Spread spreadOf(std::span<const std::int32_t> days,
                std::span<const ChartLine> lines, std::int32_t longestGap,
                std::size_t few) {
  std::vector<std::vector<std::optional<double>>> drawn;
  drawn.reserve(lines.size());
  // The last value of each line that has one.
  std::vector<std::pair<double, std::size_t>> ends;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    drawn.push_back(drawnValues(days, lines[l].values, longestGap));
    const auto& values = drawn.back();
    const auto last = std::find_if(values.rbegin(), values.rend(),
                                   [](const auto& v) { return v.has_value(); });
    if (last != values.rend()) ends.push_back({**last, l});
  }

  Spread spread;
  spread.low.resize(days.size());
  spread.median.resize(days.size());
  spread.high.resize(days.size());
  std::vector<double> at;
  for (std::size_t i = 0; i < days.size(); ++i) {
    at.clear();
    for (const auto& values : drawn) {
      if (values[i]) at.push_back(*values[i]);
    }
    if (at.empty()) continue;
    std::sort(at.begin(), at.end());
    spread.low[i] = quantile(at, 0.25);
    spread.median[i] = quantile(at, 0.5);
    spread.high[i] = quantile(at, 0.75);
  }

  std::stable_sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) {
    return a.first > b.first;
  });
  const std::size_t best = std::min(few, ends.size());
  for (std::size_t k = 0; k < best; ++k) spread.best.push_back(ends[k].second);
  // The rest is sorted anew from the lowest up, starting after the best, so no line is in both
  // groups: of 4 lines with `few` at 3, three are best and one is worst.
  std::stable_sort(
      ends.begin() + static_cast<std::ptrdiff_t>(best), ends.end(),
      [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = best; k < std::min(best + few, ends.size()); ++k) {
    spread.worst.push_back(ends[k].second);
  }
  return spread;
}

}  // namespace wtr
