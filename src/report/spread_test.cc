#include "report/spread.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "support/report_models.h"

namespace wtr {
namespace {

using testing::chartLine;

using Values = std::vector<std::optional<double>>;
constexpr std::optional<double> kGap;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Spread, DrawnValuesFollowTheLineBetweenPricesUpToTheLongestGap) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> days;
    Values values;
    std::int32_t longestGap;
    Values drawn;
  };
  const Case cases[] = {
      {"straight between two prices by day number",
       {0, 1, 3, 4},
       {10, kGap, kGap, 20},
       10,
       {10, 12.5, 17.5, 20}},
      {"not before the first nor after the last",
       {0, 1, 2, 3},
       {kGap, 1, 2, kGap},
       10,
       {kGap, 1, 2, kGap}},
      {"not across a longer gap", {0, 5, 11}, {1, kGap, 2}, 10, {1, kGap, 2}},
      // The price at the end of a gap is its own, not the line's end
      // reckoned from the start (3.3 + 1 x (0.7 - 3.3) is 0.7000000000000002).
      {"the end of a bridged gap keeps its price",
       {0, 1, 2},
       {3.3, kGap, 0.7},
       10,
       {3.3, 3.3 + 0.5 * (0.7 - 3.3), 0.7}},
      {"NaN is no price", {0, 1, 2}, {1, kNaN, 3}, 10, {1, 2, 3}},
      {"fewer values than days", {0, 1, 2}, {4}, 10, {4, kGap, kGap}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawnValues(c.days, c.values, c.longestGap), c.drawn) << c.what;
  }
}

TEST(Spread, QuartilesMedianAndTheBestAndWorstLines) {
  const std::vector<std::int32_t> days = {0, 1, 2};
  std::vector<ChartLine> lines;
  // At day 0 the values 1 to 5 (quartiles 2 and 4, median 3); at day 2
  // the lines end at 10, 40, 20, 50, 30, and one line has no value.
  const double ends[] = {10, 40, 20, 50, 30};
  for (int l = 0; l < 5; ++l) {
    lines.push_back(chartLine("", {1.0 + l, kGap, ends[l]}));
  }
  lines.push_back(chartLine("", {kGap, kGap, kGap}));
  const Spread spread = spreadOf(days, lines, 10, 2);
  EXPECT_EQ(spread.low[0], 2);
  EXPECT_EQ(spread.median[0], 3);
  EXPECT_EQ(spread.high[0], 4);
  // Day 1 lies halfway on every line: 5.5, 21, 11.5, 27 and 17.5.
  EXPECT_EQ(spread.low[1], 11.5);
  EXPECT_EQ(spread.median[1], 17.5);
  EXPECT_EQ(spread.high[1], 21);
  EXPECT_EQ(spread.low[2], 20);
  EXPECT_EQ(spread.high[2], 40);
  EXPECT_EQ(spread.best, (std::vector<std::size_t>{3, 1}));
  EXPECT_EQ(spread.worst, (std::vector<std::size_t>{0, 2}));

  // Between ranks: four values 1, 2, 3, 10.
  std::vector<ChartLine> four;
  for (const double v : {10.0, 1.0, 3.0, 2.0})
    four.push_back(chartLine("", {v}));
  const Spread between = spreadOf(std::vector<std::int32_t>{0}, four, 10, 3);
  EXPECT_EQ(between.low[0], 1.75);
  EXPECT_EQ(between.median[0], 2.5);
  EXPECT_EQ(between.high[0], 4.75);
  // Three best of four leave one for the worst; none is both.
  EXPECT_EQ(between.best, (std::vector<std::size_t>{0, 2, 3}));
  EXPECT_EQ(between.worst, (std::vector<std::size_t>{1}));

  // Equal ends keep the order of the lines.
  std::vector<ChartLine> equal(4, chartLine("", {5.0}));
  const Spread ties = spreadOf(std::vector<std::int32_t>{0}, equal, 10, 2);
  EXPECT_EQ(ties.best, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(ties.worst, (std::vector<std::size_t>{2, 3}));

  const Spread none = spreadOf(days, {}, 10, 3);
  EXPECT_EQ(none.median, (Values{kGap, kGap, kGap}));
  EXPECT_TRUE(none.best.empty());
}

}  // namespace
}  // namespace wtr
