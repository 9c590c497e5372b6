// The spread of many lines over the same dates: at each date the median and
// the quartiles of the values the lines have there, and the lines that end
// highest and lowest. What the overview chart shows instead of hundreds of
// lines.

#ifndef WTR_REPORT_SPREAD_H_
#define WTR_REPORT_SPREAD_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "report/svg_chart.h"

namespace wtr {

struct Spread {
  // At each date: the first quartile, the median and the third quartile of
  // the values of the lines there (linear between the nearest ranks);
  // nullopt where no line has one.
  std::vector<std::optional<double>> low;
  std::vector<std::optional<double>> median;
  std::vector<std::optional<double>> high;
  // The indexes into the lines of those with the highest last value,
  // highest first, and of those with the lowest, lowest first; no line is
  // in both, and lines of equal last value keep their order.
  std::vector<std::size_t> best;
  std::vector<std::size_t> worst;
};

// The value that line `values` has at each date of `days` as the chart
// draws it: its own values, and between two of them that lie at most
// `longestGap` days apart the straight line between them (by day number).
std::vector<std::optional<double>> drawnValues(
    std::span<const std::int32_t> days,
    std::span<const std::optional<double>> values, std::int32_t longestGap);

// The spread of `lines` over the dates with the day numbers `days`, each
// line taken as drawn (see drawnValues), with the `few` best and the `few`
// worst.
Spread spreadOf(std::span<const std::int32_t> days,
                std::span<const ChartLine> lines, std::int32_t longestGap,
                std::size_t few);

}  // namespace wtr

#endif  // WTR_REPORT_SPREAD_H_
