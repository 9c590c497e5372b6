// Price lines over a date axis as SVG: the full chart with axes, grid and
// legend, and the sparkline, a small chart of one line without either.

#ifndef WTR_REPORT_SVG_CHART_H_
#define WTR_REPORT_SVG_CHART_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/date_key.h"

namespace wtr {

struct ChartLine {
  // UTF-8; escaped on output.
  std::string name;
  // An SVG colour such as "#1f77b4" (see lineColour).
  std::string colour;
  // The value at each date of the chart, index for index; nullopt, NaN and
  // the infinities are gaps that break the line, never zeros.
  std::vector<std::optional<double>> values;
};

// The colour of line i: ten colours that differ clearly, then hues spread
// by the golden angle in three shades.
std::string lineColour(std::size_t i);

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
};

// The chart of `lines` over `dates` (placed by their day numbers): a value
// axis with round German ticks, a date axis with years or months, the dates
// of its ends when it has no two such ticks, one line per entry of `lines`
// (a dot for a price between gaps), and a legend with every name; a line
// without any value is left out of the plot and marked so in the legend
// (and, from 13 lines on, drawn thinner).
// Without any value at all the plot says so. The text is the same on every
// run and every machine.
std::string renderChart(std::span<const DateKey> dates,
                        std::span<const ChartLine> lines,
                        const ChartOptions& options);

struct SparklineOptions {
  int width = 160;
  int height = 28;
  int columnWidth = 3;
};

// `line` over `dates` in a small SVG without axes, scaled to its own lowest
// and highest value, to sit in a table row: every sparkline of the same
// dates spans the same x range. Empty plot area without any value.
std::string renderSparkline(std::span<const DateKey> dates,
                            const ChartLine& line,
                            const SparklineOptions& options);

}  // namespace wtr

#endif  // WTR_REPORT_SVG_CHART_H_
