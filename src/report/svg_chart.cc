#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "report/chart_layout.h"
#include "report/german_numbers.h"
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

// At most `limit` characters of `utf8`, the last one an ellipsis when it
// was longer.
std::string shortened(const std::string& utf8, std::size_t limit) {
  if (characterCount(utf8) <= limit) return utf8;
  std::size_t kept = 0;
  std::size_t at = 0;
  for (; at < utf8.size(); ++at) {
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) continue;
    if (kept == limit - 1) break;
    ++kept;
  }
  return utf8.substr(0, at) + "…";
}

// Appends `line` as one path of all its runs of two or more dates and a dot
// for every run of one; `title` adds the name as the path's tooltip. False
// when the line has nothing to draw.
bool appendLine(std::string& out, const ChartLine& line,
                std::span<const std::int32_t> days, const PlotScale& scale,
                int columnWidth, double dotRadius, bool title) {
  const auto values = valuesOf(line, days.size());
  const std::string colour = escapeXml(line.colour);
  std::vector<int> columns(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    columns[i] = scale.column(days[i], columnWidth);
  }
  const LineRuns runs = sampleLine(columns, values);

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
    out += "<path stroke=\"" + colour + "\" d=\"" + path + "\"";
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
void appendAxisLabels(std::string& out, std::span<const DateKey> dates,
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
                 formatGermanDate(dates[span.firstAt]));
    } else {
      appendText(out, left, labelY, "start",
                 formatGermanDate(dates[span.firstAt]));
      appendText(out, right, labelY, "end",
                 formatGermanDate(dates[span.lastAt]));
    }
  }
  if (!layout.anyValue) {
    appendText(out, (left + right) / 2, (layout.top + layout.bottom) / 2,
               "middle", "Keine Kurse",
               std::string(" font-size=\"") + kTitleSize + "\"");
  }
  out += "</g>\n";
}

// The lines, thinner when there are many.
void appendLines(std::string& out, std::span<const ChartLine> lines,
                 const ChartLayout& layout) {
  const double stroke = lines.size() > 12 ? 1 : 1.5;
  out += "<g fill=\"none\" stroke-width=\"" + px(stroke) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  for (const ChartLine& line : lines) {
    if (appendLine(out, line, layout.days, layout.scale, layout.columnWidth,
                   2.5, true)) {
      out += '\n';
    }
  }
  out += "</g>\n";
}

// The name of every line under the plot, after a swatch of its colour, or
// greyed with a note when the line has no value.
void appendLegend(std::string& out, std::span<const ChartLine> lines,
                  const ChartLayout& layout) {
  const LegendGrid& grid = layout.legend;
  if (grid.rows == 0) return;
  out += std::string("<g fill=\"") + kTextColour + "\">";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ChartLine& line = lines[i];
    const double x =
        layout.left + static_cast<double>(i % grid.columns) * grid.entryWidth;
    const double y =
        layout.height + 8 + static_cast<double>(i / grid.columns) * kLegendRow;
    const std::string name = shortened(line.name, kLegendNameChars);
    if (hasValue(line, layout.days.size())) {
      out += "<rect x=\"" + px(x) + "\" y=\"" + px(y + 7) + "\" width=\"" +
             std::to_string(kLegendSwatch - 4) + "\" height=\"3\" fill=\"" +
             escapeXml(line.colour) + "\"/>";
      appendText(out, x + kLegendSwatch, y + 12, "", name);
    } else {
      appendText(out, x + kLegendSwatch, y + 12, "", name + " (keine Kurse)",
                 std::string(" fill=\"") + kMutedColour + "\"");
    }
  }
  out += "</g>\n";
}

}  // namespace

std::string lineColour(std::size_t i) {
  static constexpr const char* kFirst[] = {
      "#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
      "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
  constexpr std::size_t kFirstCount = std::size(kFirst);
  if (i < kFirstCount) return kFirst[i];
  const std::size_t k = i - kFirstCount;
  const double hue = std::fmod(15 + 137.50776405 * static_cast<double>(k), 360);
  static constexpr double kLightness[] = {0.38, 0.50, 0.28};
  const double l = kLightness[k % 3];
  const double s = 0.70;
  // HSL to RGB.
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double h = hue / 60;
  const double x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  const double m = l - c / 2;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string colour = "#";
  for (const double channel : {r, g, b}) {
    const int v =
        std::clamp(static_cast<int>(std::lround((channel + m) * 255)), 0, 255);
    colour += kHex[v >> 4];
    colour += kHex[v & 15];
  }
  return colour;
}

std::string renderChart(std::span<const DateKey> dates,
                        std::span<const ChartLine> lines,
                        const ChartOptions& options) {
  const ChartLayout layout = layoutChart(dates, lines, options);
  std::string out;
  appendHeading(out, options, layout);
  appendGrid(out, layout);
  appendAxisLabels(out, dates, layout);
  appendLines(out, lines, layout);
  appendLegend(out, lines, layout);
  out += "</svg>\n";
  return out;
}

std::string renderSparkline(std::span<const DateKey> dates,
                            const ChartLine& line,
                            const SparklineOptions& options) {
  const std::vector<std::int32_t> days = dayNumbersOf(dates);
  const DaySpan daySpan = daySpanOf(days);
  const int width = std::max(options.width, 8);
  const int height = std::max(options.height, 8);
  ValueRange range;
  range.add(line, days.size());
  const double pad = 3;
  const PlotScale scale(daySpan.first, daySpan.last, range.min, range.max, pad,
                        pad, width - pad, height - pad);
  std::string out =
      svgStart(width, height, "Kursverlauf " + line.name, " class=\"spark\"");
  out += "<g fill=\"none\" stroke-width=\"1.2\" stroke-linejoin=\"round\">";
  if (range.any()) {
    appendLine(out, line, days, scale, std::max(options.columnWidth, 1), 2,
               false);
  }
  out += "</g></svg>";
  return out;
}

}  // namespace wtr
