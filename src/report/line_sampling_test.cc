#include "report/line_sampling.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace wtr {
namespace {

constexpr std::optional<double> kGap;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LineSampling, KeepsFirstLastLowestHighestPerColumnAndBreaksAtGaps) {
  struct Case {
    const char* what;
    std::vector<int> columns;
    std::vector<std::optional<double>> values;
    LineRuns runs;
  };
  const Case cases[] = {
      {"nothing", {}, {}, {}},
      {"no prices", {0, 1, 2}, {kGap, kGap, kGap}, {}},
      {"one price", {0, 1, 2}, {kGap, 5, kGap}, {{1}}},
      {"one date per column keeps all", {0, 1, 2}, {1, 2, 3}, {{0, 1, 2}}},
      {"a column of many dates keeps four in date order",
       {0, 0, 0, 0, 0, 0},
       {5, 9, 1, 7, 3, 4},
       {{0, 1, 2, 5}}},
      {"the lowest after the highest",
       {3, 3, 3, 3, 3},
       {5, 1, 9, 0, 4},
       {{0, 2, 3, 4}}},
      {"first and lowest may coincide",
       {0, 0, 0, 0},
       {1, 3, 8, 2},
       {{0, 2, 3}}},
      {"equal values keep the earliest", {0, 0, 0}, {2, 2, 2}, {{0, 2}}},
      {"columns one after the other",
       {0, 0, 0, 1, 1, 1},
       {1, 3, 2, 6, 4, 5},
       {{0, 1, 2, 3, 4, 5}}},
      {"a gap ends a run and splits a column",
       {0, 0, 0, 0, 1, 1},
       {1, 2, kGap, 4, 5, 6},
       {{0, 1}, {3, 4, 5}}},
      {"a price alone between gaps",
       {0, 1, 2, 3, 4},
       {1, 2, kGap, 3, kGap},
       {{0, 1}, {3}}},
      {"NaN and infinities are gaps",
       {0, 1, 2, 3, 4},
       {1, kNaN, 2, -kInf, kInf},
       {{0}, {2}}},
      {"a column met again later is a new stretch",
       {0, 0, 1, 0, 0},
       {1, 2, 3, 4, 5},
       {{0, 1, 2, 3, 4}}},
      {"values beyond the columns are not drawn", {0, 0}, {1, 2, 3}, {{0, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sampleLine(c.columns, c.values), c.runs) << c.what;
  }
}

TEST(LineSampling, ALongHistoryKeepsAtMostFourPointsPerColumn) {
  std::vector<int> columns;
  std::vector<std::optional<double>> values;
  for (int i = 0; i < 2000; ++i) {
    columns.push_back(i * 150 / 2000);
    values.push_back((i * 7919) % 1000);
  }
  const LineRuns runs = sampleLine(columns, values);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_LE(runs[0].size(), 4u * 150);
  EXPECT_EQ(runs[0].front(), 0u);
  EXPECT_EQ(runs[0].back(), 1999u);
  // The extremes of the whole line survive.
  const auto has = [&](double value) {
    for (const std::size_t i : runs[0]) {
      if (*values[i] == value) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(0));
  EXPECT_TRUE(has(999));
}

}  // namespace
}  // namespace wtr
