#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "report/chart_layout.h"
#include "report/chart_texts.h"
#include "report/line_sampling.h"
#include "report/svg_markup.h"
#include "report/xml_escape.h"

namespace wtr {
namespace {

constexpr const char* kTextColour = "#333";
constexpr const char* kMutedColour = "#888";
constexpr const char* kGridColour = "#e3e3e3";
constexpr const char* kFrameColour = "#999";
// The size of the labels, whose characters kCharWidth estimates, and of the
// title.
constexpr const char* kFontSize = "12";
constexpr const char* kTitleSize = "15";

// Appends `line` as one path of all its runs of two or more dates and a dot
// for every run of one; `title` adds the name as the path's tooltip, and
// `stroke` is the width of the path unless the line has its own. False when
// the line has nothing to draw.
bool appendLine(std::string& out, const ChartLine& line,
                std::span<const std::int32_t> days, const PlotScale& scale,
                int columnWidth, std::int32_t longestGap, double dotRadius,
                bool title) {
  const auto values = valuesOf(line, days.size());
  const std::string colour = escapeXml(line.colour);
  std::vector<int> columns(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    columns[i] = scale.column(days[i], columnWidth);
  }
  const LineRuns runs = sampleLine(columns, days, values, longestGap);

  std::string path;
  std::string dots;
  NumberWriter writer(path);
  for (const std::vector<std::size_t>& run : runs) {
    const auto xOf = [&](std::size_t i) { return tenthsOf(scale.x(days[i])); };
    const auto yOf = [&](std::size_t i) {
      return tenthsOf(scale.y(*values[i]));
    };
    if (run.size() == 1) {
      dots += "<circle cx=\"" + px(scale.x(days[run[0]])) + "\" cy=\"" +
              px(scale.y(*values[run[0]])) + "\" r=\"" + px(dotRadius) +
              "\" fill=\"" + colour + "\"/>";
      continue;
    }
    // Relative steps between the rounded points: short, and without drift.
    int x = xOf(run[0]);
    int y = yOf(run[0]);
    writer.command('M');
    writer.number(x);
    writer.number(y);
    writer.command('l');
    for (std::size_t k = 1; k < run.size(); ++k) {
      const int nextX = xOf(run[k]);
      const int nextY = yOf(run[k]);
      writer.number(nextX - x);
      writer.number(nextY - y);
      x = nextX;
      y = nextY;
    }
  }
  if (!path.empty()) {
    out += "<path stroke=\"" + colour + "\"";
    if (!line.dash.empty()) {
      out += " stroke-dasharray=\"" + escapeXml(line.dash) + "\"";
    }
    if (line.strokeWidth > 0) {
      out += " stroke-width=\"" + px(line.strokeWidth) + "\"";
    }
    out += " d=\"" + path + "\"";
    if (title) {
      out += "><title>";
      appendEscapedXml(out, line.name);
      out += "</title></path>";
    } else {
      out += "/>";
    }
  }
  out += dots;
  return !runs.empty();
}

// Appends `band` as one filled shape per run of dates where it has both
// values: along its high side forward and its low side back, with the
// highest and the lowest value of each column at the column's first and
// last date.
void appendBand(std::string& out, const ChartBand& band,
                const ChartLayout& layout, std::int32_t longestGap) {
  const std::span<const std::int32_t> days = layout.days;
  const std::size_t count =
      std::min({days.size(), band.low.size(), band.high.size()});
  std::vector<std::optional<double>> middles(count);
  std::vector<int> columns(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& low = band.low[i];
    const auto& high = band.high[i];
    if (low && high && std::isfinite(*low) && std::isfinite(*high)) {
      middles[i] = *low / 2 + *high / 2;
    }
    columns[i] = layout.scale.column(days[i], layout.columnWidth);
  }
  // The runs of a line through the middle of the band.
  const LineRuns runs = sampleLine(columns, days, middles, longestGap);
  std::string path;
  NumberWriter writer(path);
  for (const std::vector<std::size_t>& run : runs) {
    struct Edge {
      std::size_t first, last;
      double low, high;
    };
    std::vector<Edge> edges;
    for (std::size_t k = 0; k < run.size(); ++k) {
      const std::size_t i = run[k];
      if (edges.empty() || columns[edges.back().first] != columns[i]) {
        edges.push_back({i, i, *band.low[i], *band.high[i]});
      }
      Edge& edge = edges.back();
      // Every date of the column between the kept ones counts too.
      for (std::size_t j = edge.last; j <= i; ++j) {
        if (!middles[j]) continue;
        edge.low = std::min(edge.low, *band.low[j]);
        edge.high = std::max(edge.high, *band.high[j]);
      }
      edge.last = i;
    }
    const auto point = [&](std::size_t i, double value) {
      writer.number(tenthsOf(layout.scale.x(days[i])));
      writer.number(tenthsOf(layout.scale.y(value)));
    };
    writer.command('M');
    point(edges.front().first, edges.front().high);
    writer.command('L');
    for (const Edge& edge : edges) {
      if (edge.first != edges.front().first) point(edge.first, edge.high);
      if (edge.last != edge.first) point(edge.last, edge.high);
    }
    for (auto edge = edges.rbegin(); edge != edges.rend(); ++edge) {
      point(edge->last, edge->low);
      if (edge->last != edge->first) point(edge->first, edge->low);
    }
    writer.command('Z');
  }
  if (path.empty()) return;
  out += "<path fill=\"" + escapeXml(band.colour) + "\" d=\"" + path +
         "\"><title>";
  appendEscapedXml(out, band.name);
  out += "</title></path>\n";
}

// The start of the document: the declaration, the start tag, the title and
// a white background.
void appendHeading(std::string& out, const ChartOptions& options,
                   const ChartLayout& layout) {
  if (options.xmlDeclaration) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  }
  out += svgStart(layout.width, layout.totalHeight, options.title,
                  std::string(" font-family=\"sans-serif\" font-size=\"") +
                      kFontSize + "\"");
  out += '\n';
  if (!options.title.empty()) {
    out += "<title>";
    appendEscapedXml(out, options.title);
    out += "</title>\n";
  }
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  if (!options.title.empty()) {
    appendText(
        out, layout.left, 24, "", options.title,
        std::string(" font-size=\"") + kTitleSize + "\" font-weight=\"bold\"");
    out += '\n';
  }
}

// The grid at the ticks of both axes, zero when the values cross it, and
// the frame of the plot.
void appendGrid(std::string& out, const ChartLayout& layout) {
  const ValueAxis& axis = layout.axis;
  const PlotScale& scale = layout.scale;
  const double left = layout.left;
  const double right = layout.right;
  const double top = layout.top;
  const double bottom = layout.bottom;

  out += std::string("<g stroke=\"") + kGridColour + "\">";
  for (const ValueTick& tick : axis.ticks) {
    if (tick.value == 0 && axis.low < 0) continue;
    const double y = scale.y(tick.value);
    appendLineElement(out, left, y, right, y);
  }
  for (const DateTick& tick : layout.dateTicks) {
    const double x = scale.x(tick.day);
    appendLineElement(out, x, top, x, bottom);
  }
  out += "</g>\n";
  // Zero, when the axis crosses it, stands out.
  if (layout.anyValue && axis.low < 0 && axis.high > 0) {
    out += std::string("<g stroke=\"") + kFrameColour + "\">";
    appendLineElement(out, left, scale.y(0), right, scale.y(0));
    out += "</g>\n";
  }
  out += std::string("<rect x=\"") + px(left) + "\" y=\"" + px(top) +
         "\" width=\"" + px(right - left) + "\" height=\"" + px(bottom - top) +
         "\" fill=\"none\" stroke=\"" + kFrameColour + "\"/>\n";
}

// The labels of the ticks of both axes (or the end dates of `dates`), and
// the note of a plot without values.
void appendAxisLabels(std::string& out, std::span<const ShownDate> dates,
                      const ChartLayout& layout) {
  const PlotScale& scale = layout.scale;
  const double left = layout.left;
  const double right = layout.right;

  out += std::string("<g fill=\"") + kTextColour + "\">";
  for (const ValueTick& tick : layout.axis.ticks) {
    appendText(out, left - 6, scale.y(tick.value) + 4, "end", tick.label);
  }
  const double labelY = layout.bottom + 18;
  for (const DateTick& tick : layout.dateTicks) {
    const double x = scale.x(tick.day);
    const double half = textWidth(tick.label) / 2;
    const char* anchor = x - half < 0              ? "start"
                         : x + half > layout.width ? "end"
                                                   : "middle";
    appendText(out, x, labelY, anchor, tick.label);
  }
  if (layout.endDates) {
    const DaySpan& span = layout.daySpan;
    if (span.first == span.last) {
      appendText(out, (left + right) / 2, labelY, "middle",
                 dates[span.firstAt].text);
    } else {
      appendText(out, left, labelY, "start", dates[span.firstAt].text);
      appendText(out, right, labelY, "end", dates[span.lastAt].text);
    }
  }
  if (!layout.anyValue) {
    appendText(out, (left + right) / 2, (layout.top + layout.bottom) / 2,
               "middle", std::string(chart_texts::kNoPrices),
               std::string(" font-size=\"") + kTitleSize + "\"");
  }
  out += "</g>\n";
}

// The bands, then the lines, thinner when there are many.
void appendLines(std::string& out, std::span<const ChartLine> lines,
                 std::span<const ChartBand> bands, const ChartLayout& layout,
                 std::int32_t longestGap) {
  for (const ChartBand& band : bands) appendBand(out, band, layout, longestGap);
  const double stroke = lines.size() > 12 ? 1 : 1.8;
  out += "<g fill=\"none\" stroke-width=\"" + px(stroke) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  for (const bool front : {false, true}) {
    for (const ChartLine& line : lines) {
      if (line.front != front) continue;
      if (appendLine(out, line, layout.days, layout.scale, layout.columnWidth,
                     longestGap, 2.5, true)) {
        out += '\n';
      }
    }
  }
  out += "</g>\n";
}

// The name of every band and line under the plot, after a swatch of its
// colour and dash pattern, or greyed with a note when the line has no
// value.
void appendLegend(std::string& out, std::span<const ChartLine> lines,
                  std::span<const ChartBand> bands, const ChartLayout& layout) {
  const LegendGrid& grid = layout.legend;
  if (grid.rows == 0) return;
  const double stroke = lines.size() > 12 ? 1 : 1.8;
  out += std::string("<g fill=\"") + kTextColour + "\">";
  const std::size_t entries = bands.size() + lines.size();
  for (std::size_t k = 0; k < entries; ++k) {
    const double x =
        layout.left + static_cast<double>(k % grid.columns) * grid.entryWidth;
    const double y =
        layout.height + 8 + static_cast<double>(k / grid.columns) * kLegendRow;
    if (k < bands.size()) {
      const ChartBand& band = bands[k];
      out += "<rect x=\"" + px(x) + "\" y=\"" + px(y + 3) + "\" width=\"" +
             std::to_string(kLegendSwatch - 6) + "\" height=\"11\" fill=\"" +
             escapeXml(band.colour) + "\"/>";
      appendText(out, x + kLegendSwatch, y + 12, "",
                 shortenedName(band.name, grid.nameChars));
      continue;
    }
    const ChartLine& line = lines[k - bands.size()];
    const bool drawn = hasValue(line, layout.days.size());
    // The note of a line without values stays whole.
    const std::string_view note = chart_texts::kLineWithoutPrices;
    const std::string name = shortenedName(
        line.name, drawn ? grid.nameChars
                         : grid.nameChars - std::min(grid.nameChars - 1,
                                                     characterCount(note)));
    if (drawn) {
      out += "<line x1=\"" + px(x) + "\" y1=\"" + px(y + 8.5) + "\" x2=\"" +
             px(x + kLegendSwatch - 6) + "\" y2=\"" + px(y + 8.5) +
             "\" stroke=\"" + escapeXml(line.colour) + "\" stroke-width=\"" +
             px(line.strokeWidth > 0 ? line.strokeWidth : stroke + 0.5) + "\"";
      if (!line.dash.empty()) {
        out += " stroke-dasharray=\"" + escapeXml(line.dash) + "\"";
      }
      out += "/>";
      appendText(out, x + kLegendSwatch, y + 12, "", name);
    } else {
      appendText(out, x + kLegendSwatch, y + 12, "", name + std::string(note),
                 std::string(" fill=\"") + kMutedColour + "\"");
    }
  }
  out += "</g>\n";
}

}  // namespace

std::string lineColour(std::size_t i) {
  // Blue, vermilion, bluish green, reddish purple, orange, sky blue, black,
  // brown, violet.
  static constexpr const char* kColours[] = {"#0072b2", "#d55e00", "#009e73",
                                             "#cc79a7", "#e69f00", "#56b4e9",
                                             "#000000", "#8c564b", "#6a3d9a"};
  return kColours[i % std::size(kColours)];
}

std::string lineDash(std::size_t i) {
  static constexpr const char* kDashes[] = {"", "7 3", "1.5 3", "9 3 2 3"};
  return kDashes[i % std::size(kDashes)];
}

std::string renderChart(std::span<const ShownDate> dates,
                        std::span<const MonthStart> monthStarts,
                        std::span<const ChartLine> lines,
                        const ChartOptions& options,
                        std::span<const ChartBand> bands) {
  const ChartLayout layout =
      layoutChart(dates, monthStarts, lines, options, bands);
  std::string out;
  appendHeading(out, options, layout);
  appendGrid(out, layout);
  appendAxisLabels(out, dates, layout);
  appendLines(out, lines, bands, layout, options.longestGap);
  appendLegend(out, lines, bands, layout);
  out += "</svg>\n";
  return out;
}

std::string renderSparkline(std::span<const ShownDate> dates,
                            const ChartLine& line,
                            const SparklineOptions& options) {
  const std::vector<std::int32_t> days = daysOf(dates);
  const DaySpan daySpan = daySpanOf(days);
  const int width = std::max(options.width, 8);
  const int height = std::max(options.height, 8);
  ValueRange range;
  range.add(line, days.size());
  const double pad = 3;
  const PlotScale scale(daySpan.first, daySpan.last, range.min, range.max, pad,
                        pad, width - pad, height - pad);
  std::string out = svgStart(
      width, height, chart_texts::priceHistory(line.name), " class=\"spark\"");
  out += "<g fill=\"none\" stroke-width=\"1.2\" stroke-linejoin=\"round\">";
  if (range.any()) {
    // Too small for a dash pattern to show.
    ChartLine solid = line;
    solid.dash.clear();
    appendLine(out, solid, days, scale, std::max(options.columnWidth, 1),
               options.longestGap, 2, false);
  }
  out += "</g></svg>";
  return out;
}

}  // namespace wtr
