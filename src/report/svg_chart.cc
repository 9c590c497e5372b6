#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "formats/day_number.h"
#include "report/axis_ticks.h"
#include "report/german_numbers.h"
#include "report/line_sampling.h"
#include "report/xml_escape.h"

namespace wtr {
namespace {

constexpr const char* kTextColour = "#333";
constexpr const char* kMutedColour = "#888";
constexpr const char* kGridColour = "#e3e3e3";
constexpr const char* kFrameColour = "#999";

// Estimated advance of a character of the labels (kFontSize pixels); a
// little wide, so that estimated labels do not overlap.
constexpr double kCharWidth = 7.2;
constexpr const char* kFontSize = "12";
constexpr const char* kTitleSize = "15";
constexpr int kLegendRow = 18;
constexpr int kLegendSwatch = 18;
// The longest name the legend shows whole, in characters.
constexpr std::size_t kLegendNameChars = 32;

std::size_t characterCount(std::string_view utf8) {
  return std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
}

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

double textWidth(std::string_view utf8) {
  return static_cast<double>(characterCount(utf8)) * kCharWidth;
}

// A pixel coordinate in tenths, far outside any drawing when it is huge.
int tenthsOf(double pixels) {
  return static_cast<int>(std::lround(std::clamp(pixels, -1e6, 1e6) * 10));
}

// Writes coordinates given in tenths of a pixel as SVG numbers, "12.3" or
// "12", separated by a space unless a minus sign separates them.
class NumberWriter {
 public:
  explicit NumberWriter(std::string& out) : out_(out) {}

  void command(char c) {
    out_ += c;
    separate_ = false;
  }
  void number(int tenths) {
    if (separate_ && tenths >= 0) out_ += ' ';
    append(out_, tenths);
    separate_ = true;
  }

  static void append(std::string& out, int tenths) {
    if (tenths < 0) {
      out += '-';
      tenths = -tenths;
    }
    out += std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
      out += '.';
      out += static_cast<char>('0' + tenths % 10);
    }
  }

 private:
  std::string& out_;
  bool separate_ = false;
};

std::string px(double pixels) {
  std::string text;
  NumberWriter::append(text, tenthsOf(pixels));
  return text;
}

// Where the dates and values of a chart go in its plot area.
class PlotScale {
 public:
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
  std::int32_t firstDay_, lastDay_;
  double low_, high_;
  double left_, top_, right_, bottom_;
};

struct DaySpan {
  std::int32_t first = 0;
  std::int32_t last = 0;
  // The indexes of the dates with the first and the last day number.
  std::size_t firstAt = 0;
  std::size_t lastAt = 0;
};

DaySpan daySpanOf(std::span<const std::int32_t> days) {
  DaySpan span;
  if (days.empty()) return span;
  span.first = span.last = days[0];
  for (std::size_t i = 1; i < days.size(); ++i) {
    if (days[i] < span.first) span.first = days[i], span.firstAt = i;
    if (days[i] > span.last) span.last = days[i], span.lastAt = i;
  }
  return span;
}

std::vector<std::int32_t> dayNumbersOf(std::span<const DateKey> dates) {
  std::vector<std::int32_t> days;
  days.reserve(dates.size());
  for (const DateKey date : dates) days.push_back(dayNumber(date));
  return days;
}

bool usable(const std::optional<double>& value) {
  return value.has_value() && std::isfinite(*value);
}

// The values of `line` that belong to a date.
std::span<const std::optional<double>> valuesOf(const ChartLine& line,
                                                std::size_t dateCount) {
  return std::span(line.values).first(std::min(line.values.size(), dateCount));
}

bool hasValue(const ChartLine& line, std::size_t dateCount) {
  const auto values = valuesOf(line, dateCount);
  return std::any_of(values.begin(), values.end(), usable);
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

void appendText(std::string& out, double x, double y, const char* anchor,
                const std::string& text, std::string_view extra = "") {
  out += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\"";
  if (anchor[0] != '\0') out += std::string(" text-anchor=\"") + anchor + "\"";
  out += extra;
  out += '>';
  appendEscapedXml(out, text);
  out += "</text>";
}

void appendLineElement(std::string& out, double x1, double y1, double x2,
                       double y2) {
  out += "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) +
         "\" y2=\"" + px(y2) + "\"/>";
}

std::string svgStart(int width, int height, const std::string& label,
                     std::string_view extra) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
                    "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                    "\" role=\"img\" aria-label=\"";
  appendEscapedXml(out, label);
  out += "\"";
  out += extra;
  out += '>';
  return out;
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
  const std::vector<std::int32_t> days = dayNumbersOf(dates);
  const DaySpan daySpan = daySpanOf(days);
  const int width = std::max(options.width, 200);
  const int height = std::max(options.height, 120);
  const int columnWidth = std::max(options.columnWidth, 1);

  // The range of all values.
  double min = std::numeric_limits<double>::infinity();
  double max = -min;
  for (const ChartLine& line : lines) {
    for (const std::optional<double>& value : valuesOf(line, days.size())) {
      if (!usable(value)) continue;
      min = std::min(min, *value);
      max = std::max(max, *value);
    }
  }
  const bool anyValue = min <= max;

  const double top = options.title.empty() ? 14 : 40;
  const double bottom = height - 30;
  const int valueTicks = std::max(3, static_cast<int>((bottom - top) / 45));
  // Without values the axis keeps no ticks.
  ValueAxis axis;
  double labelWidth = 0;
  if (anyValue) {
    axis = valueAxis(min, max, valueTicks);
    for (const ValueTick& tick : axis.ticks) {
      labelWidth = std::max(labelWidth, textWidth(tick.label));
    }
  }
  const double left = 16 + labelWidth;
  const double right = width - 20;
  const PlotScale scale(daySpan.first, daySpan.last, axis.low, axis.high, left,
                        top, right, bottom);

  // Legend: a grid of the names under the plot.
  std::size_t longest = 0;
  for (const ChartLine& line : lines) {
    longest = std::max(longest,
                       std::min(characterCount(line.name), kLegendNameChars) +
                           (hasValue(line, days.size()) ? 0 : 14));
  }
  const double entryWidth = std::min<double>(
      kLegendSwatch + 16 + static_cast<double>(longest) * kCharWidth,
      right - left);
  const int columns =
      std::max(1, static_cast<int>((right - left) / entryWidth));
  const int rows =
      options.legend ? static_cast<int>((lines.size() + columns - 1) / columns)
                     : 0;
  const int totalHeight = height + (rows > 0 ? rows * kLegendRow + 8 : 0);

  std::string out;
  if (options.xmlDeclaration) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  }
  out += svgStart(width, totalHeight, options.title,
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
        out, left, 24, "", options.title,
        std::string(" font-size=\"") + kTitleSize + "\" font-weight=\"bold\"");
    out += '\n';
  }

  // Grid lines and labels of the value axis.
  out += std::string("<g stroke=\"") + kGridColour + "\">";
  for (const ValueTick& tick : axis.ticks) {
    if (tick.value == 0 && axis.low < 0) continue;
    const double y = scale.y(tick.value);
    appendLineElement(out, left, y, right, y);
  }
  // The date axis: ticks at years or months, else the dates of its ends.
  std::vector<DateTick> ticks =
      dates.empty()
          ? std::vector<DateTick>{}
          : dateTicks(daySpan.first, daySpan.last,
                      std::max(1, static_cast<int>((right - left) / 90)));
  const bool endDates = !dates.empty() && ticks.size() < 2;
  if (endDates) ticks.clear();
  for (const DateTick& tick : ticks) {
    const double x = scale.x(tick.day);
    appendLineElement(out, x, top, x, bottom);
  }
  out += "</g>\n";
  // Zero, when the axis crosses it, stands out.
  if (anyValue && axis.low < 0 && axis.high > 0) {
    out += std::string("<g stroke=\"") + kFrameColour + "\">";
    appendLineElement(out, left, scale.y(0), right, scale.y(0));
    out += "</g>\n";
  }
  out += std::string("<rect x=\"") + px(left) + "\" y=\"" + px(top) +
         "\" width=\"" + px(right - left) + "\" height=\"" + px(bottom - top) +
         "\" fill=\"none\" stroke=\"" + kFrameColour + "\"/>\n";

  out += std::string("<g fill=\"") + kTextColour + "\">";
  for (const ValueTick& tick : axis.ticks) {
    appendText(out, left - 6, scale.y(tick.value) + 4, "end", tick.label);
  }
  const double labelY = bottom + 18;
  for (const DateTick& tick : ticks) {
    const double x = scale.x(tick.day);
    const double half = textWidth(tick.label) / 2;
    const char* anchor = x - half < 0       ? "start"
                         : x + half > width ? "end"
                                            : "middle";
    appendText(out, x, labelY, anchor, tick.label);
  }
  if (endDates) {
    if (daySpan.first == daySpan.last) {
      appendText(out, (left + right) / 2, labelY, "middle",
                 formatGermanDate(dates[daySpan.firstAt]));
    } else {
      appendText(out, left, labelY, "start",
                 formatGermanDate(dates[daySpan.firstAt]));
      appendText(out, right, labelY, "end",
                 formatGermanDate(dates[daySpan.lastAt]));
    }
  }
  if (!anyValue) {
    appendText(out, (left + right) / 2, (top + bottom) / 2, "middle",
               "Keine Kurse", std::string(" font-size=\"") + kTitleSize + "\"");
  }
  out += "</g>\n";

  // The lines, thinner when there are many.
  const double stroke = lines.size() > 12 ? 1 : 1.5;
  out += "<g fill=\"none\" stroke-width=\"" + px(stroke) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  for (const ChartLine& line : lines) {
    if (appendLine(out, line, days, scale, columnWidth, 2.5, true)) {
      out += '\n';
    }
  }
  out += "</g>\n";

  // The legend.
  if (rows > 0) {
    out += std::string("<g fill=\"") + kTextColour + "\">";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const ChartLine& line = lines[i];
      const double x = left + static_cast<double>(i % columns) * entryWidth;
      const double y =
          height + 8 + static_cast<double>(i / columns) * kLegendRow;
      const std::string name = shortened(line.name, kLegendNameChars);
      if (hasValue(line, days.size())) {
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
  double min = std::numeric_limits<double>::infinity();
  double max = -min;
  for (const std::optional<double>& value : valuesOf(line, days.size())) {
    if (!usable(value)) continue;
    min = std::min(min, *value);
    max = std::max(max, *value);
  }
  const double pad = 3;
  const PlotScale scale(daySpan.first, daySpan.last, min, max, pad, pad,
                        width - pad, height - pad);
  std::string out =
      svgStart(width, height, "Kursverlauf " + line.name, " class=\"spark\"");
  out += "<g fill=\"none\" stroke-width=\"1.2\" stroke-linejoin=\"round\">";
  if (min <= max) {
    appendLine(out, line, days, scale, std::max(options.columnWidth, 1), 2,
               false);
  }
  out += "</g></svg>";
  return out;
}

}  // namespace wtr
