/*
 * Renders charts and sparklines from small date models and checks the SVG as plain text, by
 * counting substrings, by picking path data out with a regular expression and, for
 * well-formedness, by running xmllint. Most tests go through chart(), which sets only the title,
 * so the sizes, the gaps and the point counts they expect rest on the defaults of ChartOptions.
 * The list from shapes() is shared by the test for well-formed XML and the one for unprintable
 * numbers, so a shape added there is checked by both. A changed label, attribute order or default
 * shows up here as a changed count.
 */
#include "report/svg_chart.h"

#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/markup_checks.h"
#include "support/random.h"
#include "support/report_models.h"

namespace wtr {
namespace {

using testing::chartLine;

using testing::occurrences;
using testing::pathPointCount;

constexpr std::optional<double> kGap;
// Present in its optional but not finite, so it reaches the second half of isDrawnValue, which
// kGap never does.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using testing::modelWithDates;
using testing::monthlyModel;

// The chart of `lines` over the dates of `dated`.
std::string chart(const ReportData& dated, const std::vector<ChartLine>& lines,
                  std::string title = "Kursverlauf") {
  // All but the title stays at its default: 960 by 440 pixels before the legend, an XML
  // declaration, a legend, and a longest gap of 45 days.
  ChartOptions options;
  options.title = std::move(title);
  return renderChart(dated.dates, dated.monthStarts, lines, options);
}

// The path data of every <path> of `svg` whose stroke is `colour`.
std::vector<std::string> pathsOf(const std::string& svg,
                                 const std::string& colour) {
  // The data must follow the stroke directly. appendLine writes a dash pattern or a width of the
  // line's own between the two, so such a line is not found here; nor is a band, whose path starts
  // with its fill. An empty result therefore means no path only for plain lines.
  const std::regex path("<path stroke=\"" + colour + "\" d=\"([^\"]*)\"");
  std::vector<std::string> paths;
  for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end;
       ++it) {
    paths.push_back((*it)[1]);
  }
  return paths;
}

// The shapes of chart that the tests below render, each well-formed.
struct Shape {
  const char* what;
  ReportData dated;
  // May hold fewer values than there are dates, or none; the dates left over count as gaps.
  std::vector<ChartLine> lines;
};

std::vector<Shape> shapes() {
  // Forty lines pass two limits: above 12 the strokes get thinner, and after nine the colours
  // start again.
  std::vector<ChartLine> many;
  for (int i = 0; i < 40; ++i) {
    many.push_back(chartLine("Aktie " + std::to_string(i),
                             {100.0 + i, 110.0 - i, 90.0 + 2 * i}, i));
  }
  // The extremes are aimed at the scaling: no dates gives an empty day span, one value everywhere
  // a value range of zero width, and the huge pair a range of 6.8e38, which a float could not
  // hold.
  return {
      {"two lines",
       monthlyModel(3),
       {chartLine("A&B <i>x</i>", {1, 2, 3}), chartLine("B", {3, kGap, 1}, 1)}},
      {"no lines", monthlyModel(3), {}},
      {"no dates", ReportData{}, {chartLine("A", {})}},
      {"one date", monthlyModel(1), {chartLine("A", {120.5})}},
      {"no prices",
       monthlyModel(30),
       {chartLine("A", {kGap, kGap}), chartLine("B", {})}},
      {"NaN and infinities",
       monthlyModel(4),
       {chartLine("A", {kNaN, 3, kInf, -kInf})}},
      {"huge and tiny",
       monthlyModel(3),
       {chartLine("A", {3.4e38, 1e-30, -3.4e38}),
        chartLine("B", {1e-40, 2e-40, 0}, 1)}},
      {"one value everywhere",
       monthlyModel(5),
       {chartLine("A", {7, 7, 7, 7, 7})}},
      {"forty lines", monthlyModel(3), many},
  };
}

TEST(SvgChart, EveryShapeIsWellFormedXml) {
  for (const Shape& shape : shapes()) {
    // The title carries markup of its own, so each shape also checks that the heading is escaped.
    const std::string svg = chart(shape.dated, shape.lines, "<Titel> & mehr");
    const testing::XmllintVerdict verdict =
        testing::checkWithXmllint(svg, false);
    // Leaves the whole test, not just this shape. Past this point xmllint has run, so the
    // sparklines below need no such check.
    if (!verdict.available) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_TRUE(verdict.wellFormed) << shape.what << "\n" << verdict.messages;
    for (const ChartLine& l : shape.lines) {
      const std::string spark = renderSparkline(shape.dated.dates, l, {});
      EXPECT_TRUE(testing::checkWithXmllint(spark, false).wellFormed)
          << shape.what;
    }
  }
}

TEST(SvgChart, NoShapeWritesANumberThatIsNone) {
  for (const Shape& shape : shapes()) {
    // A shape without lines has no first line to draw; the empty string in its place passes the
    // three searches.
    for (const std::string& svg :
         {chart(shape.dated, shape.lines),
          shape.lines.empty()
              ? std::string()
              : renderSparkline(shape.dated.dates, shape.lines[0], {})}) {
      EXPECT_EQ(svg.find("nan"), std::string::npos) << shape.what;
      EXPECT_EQ(svg.find("inf"), std::string::npos) << shape.what;
      // The exponent of a large number, as in 3.4e+38. The searches cover the whole text, so no
      // name or title in shapes() may contain any of these three strings.
      EXPECT_EQ(svg.find("e+"), std::string::npos) << shape.what;
    }
  }
}

TEST(SvgChart, IsAStandaloneDocumentWithItsSize) {
  const std::string svg = chart(monthlyModel(3), {chartLine("A", {1, 2, 3})});
  // Searching backwards from position 0 can match only at the start. The height is the 440 of the
  // options plus 26 for the legend with its one entry.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
                      "xmlns=\"http://www.w3.org/2000/svg\" width=\"960\" "
                      "height=\"466\" viewBox=\"0 0 960 466\"",
                      0),
            0u)
      << svg.substr(0, 200);
  ChartOptions inPage;
  inPage.xmlDeclaration = false;
  const ReportData dated = monthlyModel(3);
  EXPECT_EQ(
      renderChart(dated.dates, dated.monthStarts, {}, inPage).rfind("<svg ", 0),
      0u);
}

TEST(SvgChart, NamesAndTitleAreTextNeverMarkup) {
  const std::string svg = chart(
      monthlyModel(3),
      {chartLine("A&B <i>x</i>", {1, 2, 3}),
       chartLine("Say \"hi\" & 'bye'", {2, 3, 4}, 1), chartLine("<b>", {})},
      "T <script>");
  EXPECT_EQ(svg.find("<i>"), std::string::npos);
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  EXPECT_EQ(svg.find("<script>"), std::string::npos);
  // In the tooltip of the line and in the legend.
  EXPECT_EQ(occurrences(svg, "A&amp;B &lt;i&gt;x&lt;/i&gt;"), 2u);
  EXPECT_EQ(occurrences(svg, "Say &quot;hi&quot; &amp; &#39;bye&#39;"), 2u);
  // Once only: a line without values writes no path and so no tooltip, which leaves the legend.
  EXPECT_EQ(occurrences(svg, "&lt;b&gt; (keine Kurse)"), 1u);
  // In the start tag, in the title element and in the heading drawn above the plot.
  EXPECT_EQ(occurrences(svg, "T &lt;script&gt;"), 3u);
}

TEST(SvgChart, GapsBreakTheLineAndALonePriceIsADot) {
  // One missing month leaves about 60 days between prices, more than the 45 a line may bridge. A
  // thus falls into the runs 1-2 and 3-4 and the lone prices 5 and 6, the NaN parting them just as
  // a gap does.
  const std::string svg = chart(
      monthlyModel(9),
      {chartLine("A", {1, 2, kGap, 3, 4, kGap, 5, kNaN, 6}),
       chartLine("B", {kGap, kGap, 7}, 1), chartLine("C", {kGap, kGap}, 2)});
  const std::vector<std::string> a = pathsOf(svg, lineColour(0));
  // All the runs of a line share one path element, so breaks are counted by its M commands.
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(occurrences(a[0], "M"), 2u) << a[0];
  // Two from A and one from B.
  EXPECT_EQ(occurrences(svg, "<circle"), 3u);
  EXPECT_TRUE(pathsOf(svg, lineColour(1)).empty());
  EXPECT_EQ(occurrences(svg, "r=\"2.5\" fill=\"" + lineColour(1) + "\"/>"), 1u);
  // C is in the legend only.
  EXPECT_TRUE(pathsOf(svg, lineColour(2)).empty());
  EXPECT_EQ(occurrences(svg, ">C (keine Kurse)</text>"), 1u);
  // With a capital this is the note of an empty plot; the legend's note is in lower case.
  EXPECT_EQ(occurrences(svg, "Keine Kurse<"), 0u);
}

TEST(SvgChart, ALineRunsThroughDatesOfOthersAndBreaksOnlyAtALongGap) {
  // Every day of 1996 from 1 January; A has a price every seventh day, B
  // every day but none from day 100 to day 199, C every 46th day.
  static constexpr int kDaysIn1996[] = {31, 29, 31, 30, 31, 30,
                                        31, 31, 30, 31, 30, 31};
  std::vector<testing::Ymd> days;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDaysIn1996[month - 1]; ++day) {
      days.push_back({1996, month, day});
    }
  }
  std::vector<std::optional<double>> a(366), b(366), c(366);
  for (int d = 0; d < 366; ++d) {
    if (d % 7 == 0) a[d] = 100 + d % 5;
    // The last price before the hole is on day 99 and the next on day 200, 101 days later.
    if (d < 100 || d >= 200) b[d] = 50 + d % 3;
    // Days 0, 46 and so on to 322: eight prices, each one day too far from the next to be joined.
    if (d % 46 == 0) c[d] = 70;
  }
  const std::string svg =
      chart(modelWithDates(days),
            {chartLine("A", a), chartLine("B", b, 1), chartLine("C", c, 2)});
  const std::vector<std::string> pathA = pathsOf(svg, lineColour(0));
  ASSERT_EQ(pathA.size(), 1u);
  EXPECT_EQ(occurrences(pathA[0], "M"), 1u) << pathA[0];
  const std::vector<std::string> pathB = pathsOf(svg, lineColour(1));
  ASSERT_EQ(pathB.size(), 1u);
  EXPECT_EQ(occurrences(pathB[0], "M"), 2u) << pathB[0];
  // 46 days apart is more than the longest gap: dots only.
  EXPECT_TRUE(pathsOf(svg, lineColour(2)).empty());
  EXPECT_EQ(occurrences(svg, "fill=\"" + lineColour(2) + "\"/>"), 8u);
  // The same eight as above, so A and B left no dots.
  EXPECT_EQ(occurrences(svg, "<circle"), 8u);
}

TEST(SvgChart, WithoutAnyPriceThePlotSaysSo) {
  const std::string svg =
      chart(monthlyModel(40), {chartLine("A", {kGap}), chartLine("B", {})});
  EXPECT_EQ(occurrences(svg, ">Keine Kurse</text>"), 1u);
  EXPECT_EQ(occurrences(svg, "<path"), 0u);
  EXPECT_EQ(occurrences(svg, "<circle"), 0u);
  // The date axis is drawn even when there are no values.
  EXPECT_EQ(occurrences(svg, ">1997</text>"), 1u);
}

TEST(SvgChart, DateAxisShowsYearsMonthsOrTheEndDates) {
  struct Case {
    const char* what;
    ReportData dated;
    std::vector<std::string> labels;
  };
  // Forty months hold several year starts and seven months only one, so the second case falls back
  // to months. The days from 2 to 20 March contain no month start at all, which leaves the end
  // dates; a single date is written once, not at both ends.
  const Case cases[] = {
      {"years", monthlyModel(40), {">1997<", ">1998<", ">1999<"}},
      {"months", monthlyModel(7), {">Feb 1996<", ">Mär 1996<", ">Jul 1996<"}},
      {"end dates",
       modelWithDates({{1998, 3, 2}, {1998, 3, 20}}),
       {">02.03.1998<", ">20.03.1998<"}},
      {"one date", modelWithDates({{1998, 3, 2}}), {">02.03.1998<"}},
  };
  for (const Case& c : cases) {
    const std::string svg =
        chart(c.dated, {chartLine("A", std::vector<std::optional<double>>(
                                           c.dated.dates.size(), 1.0))});
    for (const std::string& label : c.labels) {
      EXPECT_EQ(occurrences(svg, label), 1u) << c.what << ": " << label;
    }
  }
}

TEST(SvgChart, ValueAxisHasRoundGermanTicks) {
  const std::string svg =
      chart(monthlyModel(3),
            {chartLine("A", {1180, 2430, 1500}), chartLine("B", {}, 1)});
  // The ticks enclose the values 1180 to 2430, with a dot between the thousands.
  for (const char* label : {">1.000<", ">1.500<", ">2.000<", ">2.500<"}) {
    EXPECT_EQ(occurrences(svg, label), 1u) << label;
  }
}

TEST(SvgChart, ALongHistoryKeepsAFewHundredPointsPerLine) {
  testing::Random random(7);
  std::vector<std::optional<double>> values;
  double price = 100;
  for (int d = 0; d < 2000; ++d) {
    price *= 1 + 0.03 * random.unit();
    values.push_back(price);
  }
  // 250 dates a year: the first 21 days of every month but the last two.
  std::vector<testing::Ymd> days;
  for (int d = 0; d < 2000; ++d) {
    // For d = 271 the year is 1991, the rest 21, and so the date 1 February. Days stay at 21 or
    // below, valid in every month, and the pauses between months are far shorter than 45 days, so
    // the line stays whole.
    days.push_back({1990 + d / 250, 1 + d % 250 / 21, 1 + d % 250 % 21});
  }
  const ReportData dated = modelWithDates(days);
  const std::string svg = chart(dated, {chartLine("A", values)});
  const std::vector<std::string> paths = pathsOf(svg, lineColour(0));
  ASSERT_EQ(paths.size(), 1u);
  // About 150 columns of 6 pixels, at most four points in each.
  EXPECT_LE(pathPointCount(paths[0]), 600u);
  // The lower bound catches sampling that drops too much: about two points a column.
  EXPECT_GE(pathPointCount(paths[0]), 300u);

  const std::string spark =
      renderSparkline(dated.dates, chartLine("A", values), {});
  // The plot is 160 less 3 pixels of padding on each side, 154 wide, which makes 52 columns of 3
  // pixels with at most four points each.
  EXPECT_LE(pathPointCount(pathsOf(spark, lineColour(0)).at(0)), 4u * 52);
}

TEST(SvgChart, SparklineDrawsOnlyTheLine) {
  const ReportData dated = monthlyModel(5);
  // The first two prices make the path, the lone 3 the dot.
  const std::string spark =
      renderSparkline(dated.dates, chartLine("A&B", {1, 2, kGap, 3, kGap}), {});
  EXPECT_EQ(spark.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"160\" height=\"28\" viewBox=\"0 0 160 28\"",
                        0),
            0u);
  EXPECT_NE(spark.find("aria-label=\"Kursverlauf A&amp;B\""),
            std::string::npos);
  EXPECT_EQ(occurrences(spark, "<path"), 1u);
  EXPECT_EQ(occurrences(spark, "<circle"), 1u);
  EXPECT_EQ(occurrences(spark, "<text"), 0u);
  const std::string empty =
      renderSparkline(dated.dates, chartLine("A", {}), {});
  EXPECT_EQ(occurrences(empty, "<path"), 0u);
  EXPECT_EQ(occurrences(empty, "<circle"), 0u);
}

TEST(SvgChart, LineStylesStayApartForManyLines) {
  std::set<std::pair<std::string, std::string>> styles;
  std::set<std::string> colours;
  const std::regex hex("#[0-9a-f]{6}");
  // Nine colours and four patterns have no common factor, so the pairs first repeat at 36; the
  // comparison with i + 1 also covers the wrap from 35 to 36.
  for (std::size_t i = 0; i < 36; ++i) {
    const std::string colour = lineColour(i);
    EXPECT_TRUE(std::regex_match(colour, hex)) << colour;
    colours.insert(colour);
    styles.insert({colour, lineDash(i)});
    // Neighbours differ in colour and in dash pattern.
    EXPECT_NE(colour, lineColour(i + 1)) << i;
    EXPECT_NE(lineDash(i), lineDash(i + 1)) << i;
  }
  EXPECT_EQ(colours.size(), 9u);
  EXPECT_EQ(styles.size(), 36u);
  EXPECT_EQ(lineDash(0), "");
  // No colour too light to see on white: each channel sum stays below
  // that of a light grey.
  for (const std::string& colour : colours) {
    // The brightest, #56b4e9, adds up to 86 + 180 + 233 = 499, against a limit of 576.
    const int sum = std::stoi(colour.substr(1, 2), nullptr, 16) +
                    std::stoi(colour.substr(3, 2), nullptr, 16) +
                    std::stoi(colour.substr(5, 2), nullptr, 16);
    EXPECT_LT(sum, 3 * 0xC0) << colour;
  }
}

TEST(SvgChart, DashedLinesCarryTheirPatternInPlotAndLegend) {
  ChartLine dashed = chartLine("A", {1, 2, 3});
  dashed.dash = "7 3";
  const std::string svg =
      chart(monthlyModel(3), {dashed, chartLine("B", {3, 2, 1}, 1)});
  EXPECT_EQ(occurrences(svg, "stroke-dasharray=\"7 3\""), 2u);
  // Equal to the count above, so the solid line B writes no such attribute, not even an empty one.
  EXPECT_EQ(occurrences(svg, "stroke-dasharray"), 2u);
  // The sparkline is too small for a pattern.
  EXPECT_EQ(occurrences(renderSparkline(monthlyModel(3).dates, dashed, {}),
                        "stroke-dasharray"),
            0u);
}

}  // namespace
}  // namespace wtr
