/*
 * Computes the geometry of a chart without drawing it. layoutChart turns the dates into places on
 * the time axis and the lines and bands into a value range; that range gives the value ticks, and
 * their widest label sets the left edge of the plot. The scale, the date ticks and the legend grid
 * come after that, since they need the final edges. Text widths are estimates from character
 * counts.
 */
#include "report/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "report/chart_texts.h"
#include "report/svg_markup.h"

namespace wtr {
namespace {

// The grid of the names of `bands` and `lines` between `left` and `right`:
// wide enough for the longest name (shortened to kLegendNameChars), or for
// the note of a line without values, and as many entries in a row as fit.
LegendGrid legendGrid(std::span<const ChartBand> bands,
                      std::span<const ChartLine> lines, std::size_t dateCount,
                      double left, double right, bool legend) {
  std::size_t longest = 0;
  for (const ChartBand& band : bands) {
    longest = std::max(longest,
                       std::min(characterCount(band.name), kLegendNameChars));
  }
  for (const ChartLine& line : lines) {
    // The note stays outside the cap on names: a name of 60 characters on a line without values
    // counts as 32 + 14 = 46.
    const std::size_t note =
        hasValue(line, dateCount)
            ? 0
            : characterCount(chart_texts::kLineWithoutPrices);
    longest = std::max(
        longest, std::min(characterCount(line.name), kLegendNameChars) + note);
  }
  const std::size_t entries = bands.size() + lines.size();
  LegendGrid grid;
  grid.entryWidth = std::min<double>(
      kLegendSwatch + 16 + static_cast<double>(longest) * kCharWidth,
      right - left);
  // A narrow chart shortens the names further, so that none runs out of
  // its entry.
  grid.nameChars = std::clamp<std::size_t>(
      static_cast<std::size_t>((grid.entryWidth - kLegendSwatch - 8) /
                               kCharWidth),
      1, kLegendNameChars);
  grid.columns =
      std::max(1, static_cast<int>((right - left) / grid.entryWidth));
  // Rounds up, so that a part-filled row counts: 40 entries in 8 columns give (40 + 7) / 8 = 5
  // rows, and no entries give 0.
  grid.rows =
      legend ? static_cast<int>((entries + grid.columns - 1) / grid.columns)
             : 0;
  return grid;
}

}  // namespace

std::string shortenedName(const std::string& utf8, std::size_t limit) {
  // Keeps limit - 1 below from wrapping around at 0.
  limit = std::max<std::size_t>(limit, 1);
  if (characterCount(utf8) <= limit) return utf8;
  std::size_t kept = 0;
  std::size_t at = 0;
  for (; at < utf8.size(); ++at) {
    // Continuation bytes are passed over before the limit is tested, so the cut falls between
    // characters. With limit 3, "Äpfel" keeps the two bytes of Ä and the p, stops at byte 3 and
    // becomes "Äp…".
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;
    if (kept == limit - 1) break;
    ++kept;
  }
  return utf8.substr(0, at) + "…";
}

double textWidth(std::string_view utf8) {
  return static_cast<double>(characterCount(utf8)) * kCharWidth;
}

DaySpan daySpanOf(std::span<const std::int32_t> days) {
  DaySpan span;
  if (days.empty()) return span;
  span.first = span.last = days[0];
  // The days may come in any order. Strict comparisons keep the earliest index of equal days: 5,
  // 3, 9, 9 gives 3 at index 1 and 9 at index 2.
  for (std::size_t i = 1; i < days.size(); ++i) {
    if (days[i] < span.first) span.first = days[i], span.firstAt = i;
    if (days[i] > span.last) span.last = days[i], span.lastAt = i;
  }
  return span;
}

// Keeps the order of the dates, so that DaySpan::firstAt and lastAt index both lists.
std::vector<std::int32_t> daysOf(std::span<const ShownDate> dates) {
  std::vector<std::int32_t> days;
  days.reserve(dates.size());
  for (const ShownDate& date : dates) days.push_back(date.day);
  return days;
}

// A line may hold fewer or more values than there are dates; the shorter count wins. The result is
// a view into the line and must not outlive it.
std::span<const std::optional<double>> valuesOf(const ChartLine& line,
                                                std::size_t dateCount) {
  return std::span(line.values).first(std::min(line.values.size(), dateCount));
}

bool hasValue(const ChartLine& line, std::size_t dateCount) {
  const auto values = valuesOf(line, dateCount);
  return std::any_of(values.begin(), values.end(), isDrawnValue);
}

void ValueRange::add(const ChartLine& line, std::size_t dateCount) {
  for (const std::optional<double>& value : valuesOf(line, dateCount)) {
    if (!isDrawnValue(value)) continue;
    min = std::min(min, *value);
    max = std::max(max, *value);
  }
}

void ValueRange::add(const ChartBand& band, std::size_t dateCount) {
  for (const auto* side : {&band.low, &band.high}) {
    // Each side is cut to the dates by itself, as the two may differ in length.
    const std::size_t count = std::min(side->size(), dateCount);
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<double>& value = (*side)[i];
      if (!isDrawnValue(value)) continue;
      min = std::min(min, *value);
      max = std::max(max, *value);
    }
  }
}

ChartLayout layoutChart(std::span<const ShownDate> dates,
                        std::span<const MonthStart> monthStarts,
                        std::span<const ChartLine> lines,
                        const ChartOptions& options,
                        std::span<const ChartBand> bands) {
  ChartLayout layout;
  layout.days = daysOf(dates);
  layout.daySpan = daySpanOf(layout.days);
  layout.width = std::max(options.width, 200);
  layout.height = std::max(options.height, 120);
  layout.columnWidth = std::max(options.columnWidth, 1);

  ValueRange range;
  for (const ChartLine& line : lines) range.add(line, layout.days.size());
  for (const ChartBand& band : bands) range.add(band, layout.days.size());
  layout.anyValue = range.any();

  layout.top = options.title.empty() ? 14 : 40;
  layout.bottom = layout.height - 30;
  const int valueTicks =
      std::max(3, static_cast<int>((layout.bottom - layout.top) / 45));
  // Without values the axis keeps no ticks; the labels of the ticks take
  // room left of the plot.
  double labelWidth = 0;
  // An empty range still holds its starting infinities, which must not reach valueAxis.
  if (layout.anyValue) {
    layout.axis = valueAxis(range.min, range.max, valueTicks);
    for (const ValueTick& tick : layout.axis.ticks) {
      labelWidth = std::max(labelWidth, textWidth(tick.label));
    }
  }
  layout.left = 16 + labelWidth;
  layout.right = layout.width - 20;
  // The scale copies the edges, so they must be final here. It spans the ends of the axis, not the
  // bare range of the values.
  layout.scale = PlotScale(layout.daySpan.first, layout.daySpan.last,
                           layout.axis.low, layout.axis.high, layout.left,
                           layout.top, layout.right, layout.bottom);

  // The date axis: ticks at years or months, else the dates of its ends.
  layout.dateTicks = dateTicks(
      monthStarts,
      std::max(1, static_cast<int>((layout.right - layout.left) / 90)));
  layout.endDates = !dates.empty() && layout.dateTicks.size() < 2;
  // A single tick is dropped too, so that it does not stand beside the dates of the ends.
  if (layout.endDates) layout.dateTicks.clear();

  layout.legend = legendGrid(bands, lines, layout.days.size(), layout.left,
                             layout.right, options.legend);
  // The legend extends the image downwards and leaves the plot as it is: 5 rows add 5 * 18 + 8 =
  // 98 pixels.
  layout.totalHeight =
      layout.height +
      (layout.legend.rows > 0 ? layout.legend.rows * kLegendRow + 8 : 0);
  return layout;
}

}  // namespace wtr
