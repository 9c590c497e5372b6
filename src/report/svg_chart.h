// Price lines over a date axis as SVG: the full chart with axes, grid and
// legend, and the sparkline, a small chart of one line without either.

#ifndef WTR_REPORT_SVG_CHART_H_
#define WTR_REPORT_SVG_CHART_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "report/chart_dates.h"

namespace wtr {

// A line runs through the dates without a value of its own and breaks only
// where it has no value for more than this many days: weekly or monthly
// prices make one line, a stock that was not traded for a season does not.
inline constexpr std::int32_t kLongestGapDays = 45;

// True when `value` is drawn: present and finite (nullopt, NaN and the
// infinities are no value).
inline bool isDrawnValue(const std::optional<double>& value) {
  return value.has_value() && std::isfinite(*value);
}

struct ChartLine {
  // UTF-8; escaped on output.
  std::string name;
  // An SVG colour such as "#0072b2" (see lineColour).
  std::string colour;
  // The value at each date of the chart, index for index; nullopt, NaN and
  // the infinities are no value, never zeros (see kLongestGapDays).
  std::vector<std::optional<double>> values;
  // An SVG dash pattern such as "7 3" (see lineDash); empty for a solid
  // line.
  std::string dash;
  // The width of the line in pixels; 0 for the chart's own.
  double strokeWidth = 0;
  // Drawn over the lines without it, such as a median over single stocks;
  // the legend keeps the order of the lines.
  bool front = false;
};

// The colour of line i: nine colours that differ clearly on white and for
// most kinds of colour blindness, in turn.
std::string lineColour(std::size_t i);

// The dash pattern of line i: solid, dashed, dotted and dash-dotted in turn.
// Four patterns against nine colours: lines 0 to 35 differ in their pair,
// and neighbours differ in both.
std::string lineDash(std::size_t i);

// A band between two values at each date, such as the middle half of many
// lines: filled where both are values, and passed over as a line is.
struct ChartBand {
  std::string name;
  std::string colour;
  std::vector<std::optional<double>> low;
  std::vector<std::optional<double>> high;
};

struct ChartOptions {
  // The heading of the chart; empty for none.
  std::string title;
  int width = 960;
  // The height without the legend, whose rows are added below.
  int height = 440;
  // A line keeps the first, last, lowest and highest of its values in each
  // column of this many pixels of the plot.
  int columnWidth = 6;
  // Starts with an XML declaration, for a document of its own; none for an
  // SVG inside an HTML page.
  bool xmlDeclaration = true;
  // Lists the names under the plot; without the legend, the path of each
  // line still carries its name as a tooltip.
  bool legend = true;
  // See kLongestGapDays.
  std::int32_t longestGap = kLongestGapDays;
};

// The chart of `lines` over `dates` (each placed by its day): a value axis
// with round German ticks, a date axis with years or months among
// `monthStarts` (see MonthStart), the texts of the dates of its
// ends when it has no two such ticks, the `bands` behind the lines, one line
// per entry of `lines` (a dot for a price alone), and a legend with every
// band and line; a line without any value is left out of the plot and
// marked so in the legend (and, from 13 lines on, lines are drawn thinner).
// Without any value at all the plot says so. The text is the same on every
// run and every machine.
std::string renderChart(std::span<const ShownDate> dates,
                        std::span<const MonthStart> monthStarts,
                        std::span<const ChartLine> lines,
                        const ChartOptions& options,
                        std::span<const ChartBand> bands = {});

struct SparklineOptions {
  int width = 160;
  int height = 28;
  int columnWidth = 3;
  // See kLongestGapDays.
  std::int32_t longestGap = kLongestGapDays;
};

// `line` over `dates` in a small SVG without axes, scaled to its own lowest
// and highest value, to sit in a table row, always solid: every sparkline of
// the same dates spans the same x range. Empty plot area without any value.
std::string renderSparkline(std::span<const ShownDate> dates,
                            const ChartLine& line,
                            const SparklineOptions& options);

}  // namespace wtr

#endif  // WTR_REPORT_SVG_CHART_H_
