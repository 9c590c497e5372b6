// Where the parts of a chart go: the legend under the plot or none, names
// that do not fit their entry, and the value axis at other heights, checked
// on the layout and on the drawn chart.

#include "report/chart_layout.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "report/svg_markup.h"
#include "support/markup_checks.h"
#include "support/report_models.h"

namespace wtr {
namespace {

using testing::chartLine;

using testing::occurrences;

// The layout and the chart of `lines` over three monthly dates.
ChartLayout layoutOf(const std::vector<ChartLine>& lines,
                     const ChartOptions& options) {
  const ReportData dated = testing::monthlyModel(3);
  return layoutChart(dated.dates, dated.monthStarts, lines, options);
}
std::string chartOf(const std::vector<ChartLine>& lines,
                    const ChartOptions& options) {
  const ReportData dated = testing::monthlyModel(3);
  return renderChart(dated.dates, dated.monthStarts, lines, options);
}

std::vector<ChartLine> linesNamed(const std::vector<std::string>& names) {
  std::vector<ChartLine> lines;
  for (std::size_t i = 0; i < names.size(); ++i) {
    lines.push_back(chartLine(names[i], {1.0 + i, 2.0, 3.0}, i));
  }
  return lines;
}

// The size that the start tag of `svg` gives.
std::pair<int, int> sizeOf(const std::string& svg) {
  std::smatch match;
  const std::regex size(R"re(<svg [^>]*width="(\d+)" height="(\d+)")re");
  if (!std::regex_search(svg, match, size)) return {-1, -1};
  return {std::stoi(match[1]), std::stoi(match[2])};
}

// Each <text> of `svg`: where it stands, its anchor and its text.
struct Label {
  double x = 0;
  double y = 0;
  std::string anchor;
  std::string text;
};
std::vector<Label> labelsOf(const std::string& svg) {
  std::vector<Label> labels;
  const std::regex text(
      R"re(<text x="([-0-9.]+)" y="([-0-9.]+)"( text-anchor="(\w+)")?[^>]*>([^<]*)</text>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end;
       ++it) {
    labels.push_back(
        {std::stod((*it)[1]), std::stod((*it)[2]), (*it)[4], (*it)[5]});
  }
  return labels;
}

// A chart asked for smaller than its least size gets that size: room for
// the axes and a plot.
TEST(ChartLayout, ASizeBelowTheLeastGivesTheLeast) {
  ChartOptions options;
  options.width = 50;
  options.height = 40;
  options.legend = false;
  const ChartLayout layout = layoutOf(linesNamed({"A"}), options);
  EXPECT_EQ(layout.width, 200);
  EXPECT_EQ(layout.height, 120);
  EXPECT_EQ(sizeOf(chartOf(linesNamed({"A"}), options)),
            std::make_pair(200, 120));
}

TEST(ChartLayout, TheLegendAddsItsRowsBelowThePlotOrNothing) {
  struct Case {
    const char* what;
    std::size_t lines;
    bool legend;
    int width;
    int rows;
  };
  const Case cases[] = {
      {"no lines", 0, true, 960, 0},
      {"one row", 3, true, 960, 1},
      {"without legend", 3, false, 960, 0},
      {"many lines in rows", 40, true, 960, 5},
      {"many lines, no legend", 40, false, 960, 0},
      {"narrow: one entry a row", 5, true, 200, 5},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.lines; ++i) {
      names.push_back("Aktie " + std::to_string(i));
    }
    ChartOptions options;
    options.width = c.width;
    options.legend = c.legend;
    const std::vector<ChartLine> lines = linesNamed(names);
    const ChartLayout layout = layoutOf(lines, options);
    EXPECT_EQ(layout.legend.rows, c.rows) << c.what;
    const int expected =
        options.height + (c.rows > 0 ? c.rows * kLegendRow + 8 : 0);
    EXPECT_EQ(layout.totalHeight, expected) << c.what;
    const std::string svg = chartOf(lines, options);
    EXPECT_EQ(sizeOf(svg), std::make_pair(c.width, expected)) << c.what;
    // The plot keeps its place whatever lies below it.
    EXPECT_EQ(layout.bottom, options.height - 30) << c.what;
    int legendEntries = 0;
    for (const Label& label : labelsOf(svg)) {
      if (label.y > options.height) {
        ++legendEntries;
        EXPECT_LE(label.y, expected) << c.what << ": " << label.text;
      }
    }
    EXPECT_EQ(legendEntries, c.legend ? static_cast<int>(c.lines) : 0)
        << c.what;
    // A line carries its name as a tooltip with or without the legend.
    EXPECT_EQ(occurrences(svg, "<title>Aktie "), c.lines) << c.what;
  }
}

TEST(ChartLayout, NamesLongerThanTheirSpaceAreShortenedToFit) {
  const std::string longName(60, 'M');
  const std::string umlauts = "Ärger Öl Übersee Süßwaren Bäckerei Müller KG";
  for (const int width : {200, 400, 960}) {
    ChartOptions options;
    options.width = width;
    const std::vector<ChartLine> lines =
        linesNamed({longName, umlauts, "Kurz"});
    std::vector<ChartLine> withEmpty = lines;
    withEmpty.push_back(chartLine(longName + "x", {}, 3));
    const std::string svg = chartOf(withEmpty, options);
    const ChartLayout layout = layoutOf(withEmpty, options);
    EXPECT_LE(layout.legend.nameChars, kLegendNameChars);
    for (const Label& label : labelsOf(svg)) {
      if (label.y <= options.height) continue;
      // Every name ends inside the chart, and inside its own entry.
      const double end = label.x + textWidth(label.text);
      EXPECT_LE(end, width) << width << ": " << label.text;
      EXPECT_LE(end - (label.x - kLegendSwatch),
                layout.legend.entryWidth + 0.01)
          << width << ": " << label.text;
    }
    EXPECT_EQ(occurrences(svg, "Kurz</text>"), 1u) << width;
    // The note of a line without prices is never cut.
    EXPECT_EQ(occurrences(svg, " (keine Kurse)</text>"), 1u) << width;
    // Cut names end with an ellipsis; the tooltips keep them whole.
    EXPECT_EQ(occurrences(svg, "<title>" + longName + "</title>"), 1u);
    EXPECT_EQ(occurrences(svg, "<title>" + umlauts + "</title>"), 1u);
    EXPECT_EQ(occurrences(svg, "…</text>"), 2u) << width;
    EXPECT_EQ(occurrences(svg, "… (keine Kurse)</text>"), 1u) << width;
  }
  EXPECT_EQ(shortenedName("Äpfel", 3), "Äp…");
  EXPECT_EQ(shortenedName("Äpfel", 5), "Äpfel");
  EXPECT_EQ(shortenedName("Äpfel", 0), "…");
}

TEST(ChartLayout, TheValueAxisTakesTicksForItsHeight) {
  std::size_t fewer = 0;
  for (const int height : {120, 200, 300, 440, 700, 1200}) {
    ChartOptions options;
    options.height = height;
    options.title = "Kurse";
    const std::vector<ChartLine> lines = linesNamed({"A"});
    std::vector<ChartLine> spread = lines;
    spread[0].values = {3.0, 1234.0, 517.0};
    const ChartLayout layout = layoutOf(spread, options);
    const int most =
        std::max(3, static_cast<int>((layout.bottom - layout.top) / 45));
    EXPECT_LE(static_cast<int>(layout.axis.ticks.size()), most) << height;
    EXPECT_GE(layout.axis.ticks.size(), 2u) << height;
    EXPECT_GE(layout.axis.ticks.size(), fewer) << height;
    fewer = layout.axis.ticks.size();
    // The ticks span the values and lie in the plot, labels beside them.
    EXPECT_LE(layout.axis.low, 3);
    EXPECT_GE(layout.axis.high, 1234);
    const std::string svg = chartOf(spread, options);
    for (const ValueTick& tick : layout.axis.ticks) {
      const double y = layout.scale.y(tick.value);
      EXPECT_GE(y, layout.top - 0.05) << height << ": " << tick.label;
      EXPECT_LE(y, layout.bottom + 0.05) << height << ": " << tick.label;
      EXPECT_EQ(occurrences(svg, "text-anchor=\"end\">" + tick.label + "<"), 1u)
          << height << ": " << tick.label;
      EXPECT_LE(textWidth(tick.label) + 6, layout.left);
    }
    EXPECT_EQ(layout.scale.y(layout.axis.low), layout.bottom);
    EXPECT_EQ(layout.scale.y(layout.axis.high), layout.top);
  }
  EXPECT_GE(fewer, 8u);
}

}  // namespace
}  // namespace wtr
