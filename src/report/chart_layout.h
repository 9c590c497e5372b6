// Where the parts of a chart go, worked out before anything is drawn: the
// plot area, the scale of its dates and values, the ticks of both axes and
// the grid of the legend under the plot.

#ifndef WTR_REPORT_CHART_LAYOUT_H_
#define WTR_REPORT_CHART_LAYOUT_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/axis_ticks.h"
#include "report/chart_dates.h"
#include "report/svg_chart.h"

namespace wtr {

// Estimated advance of a character of the labels (12 pixels high); a little
// wide, so that estimated labels do not overlap.
inline constexpr double kCharWidth = 7.2;
// The height of a row of the legend, and the room of its colour swatch
// before the name.
inline constexpr int kLegendRow = 18;
inline constexpr int kLegendSwatch = 32;
// The longest name the legend shows whole, in characters.
inline constexpr std::size_t kLegendNameChars = 32;

// The estimated width of a label, in pixels.
double textWidth(std::string_view utf8);

// At most `limit` (at least 1) characters of `utf8`, the last one an
// ellipsis when it was longer.
std::string shortenedName(const std::string& utf8, std::size_t limit);

// Where the dates and values of a chart go in its plot area.
class PlotScale {
 public:
  PlotScale() = default;
  PlotScale(std::int32_t firstDay, std::int32_t lastDay, double low,
            double high, double left, double top, double right, double bottom)
      : firstDay_(firstDay),
        lastDay_(lastDay),
        low_(low),
        high_(high),
        left_(left),
        top_(top),
        right_(right),
        bottom_(bottom) {}

  double x(std::int32_t day) const {
    if (lastDay_ == firstDay_) return (left_ + right_) / 2;
    return left_ + static_cast<double>(day - firstDay_) /
                       (lastDay_ - firstDay_) * (right_ - left_);
  }
  double y(double value) const {
    if (high_ == low_) return (top_ + bottom_) / 2;
    return bottom_ - (value - low_) / (high_ - low_) * (bottom_ - top_);
  }
  int column(std::int32_t day, int columnWidth) const {
    return static_cast<int>(std::floor((x(day) - left_) / columnWidth));
  }

 private:
  std::int32_t firstDay_ = 0, lastDay_ = 0;
  double low_ = 0, high_ = 0;
  double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

struct DaySpan {
  std::int32_t first = 0;
  std::int32_t last = 0;
  // The indexes of the dates with the first and the last day number.
  std::size_t firstAt = 0;
  std::size_t lastAt = 0;
};

// The lowest and the highest of `days` (both 0 when there are none).
DaySpan daySpanOf(std::span<const std::int32_t> days);

// The place of each date on the time axis.
std::vector<std::int32_t> daysOf(std::span<const ShownDate> dates);

// The values of `line` that belong to a date.
std::span<const std::optional<double>> valuesOf(const ChartLine& line,
                                                std::size_t dateCount);

// True when `line` has a usable value at one of the first `dateCount` dates.
bool hasValue(const ChartLine& line, std::size_t dateCount);

// The lowest and the highest usable value of one or more lines.
struct ValueRange {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();

  // Widens the range by the values of `line` at the first `dateCount` dates.
  void add(const ChartLine& line, std::size_t dateCount);
  // Widens the range by the values of `band` at the first `dateCount` dates.
  void add(const ChartBand& band, std::size_t dateCount);
  // False while no usable value was added.
  bool any() const { return min <= max; }
};

// The names under the plot, in rows of `columns` entries of `entryWidth`
// pixels each.
struct LegendGrid {
  double entryWidth = 0;
  // The most characters of a name that fit its entry (see shortenedName).
  std::size_t nameChars = kLegendNameChars;
  int columns = 1;
  // 0 when the chart has no legend.
  int rows = 0;
};

struct ChartLayout {
  // The place of each date of the chart on the time axis, and their span.
  std::vector<std::int32_t> days;
  DaySpan daySpan;
  // The size without the legend, and with it.
  int width = 0;
  int height = 0;
  int totalHeight = 0;
  // See ChartOptions::columnWidth; at least 1.
  int columnWidth = 1;
  // False when no line has a usable value at any date; the value axis then
  // has no ticks.
  bool anyValue = false;
  ValueAxis axis;
  // The ticks of the date axis. With `endDates` it has none: there are
  // dates, but fewer than two ticks among them, and the dates of both ends
  // are shown instead.
  std::vector<DateTick> dateTicks;
  bool endDates = false;
  // The plot area, in pixels from the top left corner.
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  PlotScale scale;
  LegendGrid legend;
};

// The layout of the chart of `lines` and `bands` over `dates` (see
// renderChart).
ChartLayout layoutChart(std::span<const ShownDate> dates,
                        std::span<const MonthStart> monthStarts,
                        std::span<const ChartLine> lines,
                        const ChartOptions& options,
                        std::span<const ChartBand> bands = {});

}  // namespace wtr

#endif  // WTR_REPORT_CHART_LAYOUT_H_
