/*
 * Runs sampleLine over two tables of short lines and one long generated line. The first table
 * fixes the dates at one day apart with a longest gap of 1, so its rows vary the columns and
 * values. The second brings its own day numbers and limits, to place breaks by distance in days.
 * The long line is checked by its bounds and extremes instead of exact indexes.
 */
#include "report/line_sampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/report_models.h"

namespace wtr {
namespace {

using testing::kGap;
using testing::kInf;
using testing::kNaN;

// The day numbers 0, 1, 2, ... of `count` dates.
std::vector<std::int32_t> everyDay(std::size_t count) {
  std::vector<std::int32_t> days(count);
  for (std::size_t i = 0; i < count; ++i) days[i] = static_cast<int>(i);
  return days;
}

TEST(LineSampling, KeepsFirstLastLowestHighestPerColumnAndBreaksAtGaps) {
  struct Case {
    const char* what;
    std::vector<int> columns;
    std::vector<std::optional<double>> values;
    LineRuns runs;
  };
  // The expected runs hold indexes, not values. For 5, 9, 1, 7, 3, 4 in a single column, the first
  // is index 0, the highest 1, the lowest 2 and the last 5, so 3 and 4 drop out. An index that
  // fills two roles appears once: three equal values leave just 0 and 2.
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
  // Dates a day apart, and a line that breaks at a missing value.
  for (const Case& c : cases) {
    // With a limit of 1, one missing date is enough to break the line, as its neighbours lie 2
    // days apart.
    EXPECT_EQ(sampleLine(c.columns, everyDay(c.columns.size()), c.values, 1),
              c.runs)
        << c.what;
  }
}

TEST(LineSampling, RunsThroughMissingValuesUpToTheLongestGap) {
  struct Case {
    const char* what;
    std::vector<int> columns;
    std::vector<std::int32_t> days;
    std::vector<std::optional<double>> values;
    std::int32_t longestGap;
    LineRuns runs;
  };
  // The distance is measured between the two values, whatever dates lie between them: 70 - 10 = 60
  // still joins under a limit of 60, while 71 - 10 = 61 breaks.
  const Case cases[] = {
      {"weekly prices among daily dates",
       {0, 1, 2, 3, 4, 5, 6, 7},
       {0, 1, 2, 3, 7, 8, 14, 15},
       {1, kGap, kGap, kGap, 2, kGap, 3, kGap},
       7,
       {{0, 4, 6}}},
      {"a gap of exactly the limit joins",
       {0, 1, 2},
       {10, 40, 70},
       {1, kGap, 2},
       60,
       {{0, 2}}},
      {"a gap one day longer breaks",
       {0, 1, 2},
       {10, 40, 71},
       {1, kGap, 2},
       60,
       {{0}, {2}}},
      {"NaN and infinities are passed over like missing values",
       {0, 1, 2, 3},
       {0, 1, 2, 3},
       {1, kNaN, kInf, 2},
       5,
       {{0, 3}}},
      {"a column keeps four of its values across missing ones",
       {0, 0, 0, 0, 0, 0, 0},
       {0, 1, 2, 3, 4, 5, 6},
       {5, kGap, 9, 1, kGap, 7, 4},
       30,
       {{0, 2, 3, 6}}},
      {"missing values at both ends",
       {0, 1, 2, 3},
       {0, 1, 2, 3},
       {kGap, 1, 2, kGap},
       30,
       {{1, 2}}},
      {"a long stretch without values between two columns",
       {0, 0, 1, 1, 2},
       {0, 5, 100, 300, 305},
       {1, 2, kGap, 3, 4},
       100,
       {{0, 1}, {3, 4}}},
      {"values beyond the days are not drawn",
       {0, 1, 2},
       {0, 1},
       {1, 2, 3},
       10,
       {{0, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sampleLine(c.columns, c.days, c.values, c.longestGap), c.runs)
        << c.what;
  }
}

TEST(LineSampling, ALongHistoryKeepsAtMostFourPointsPerColumn) {
  std::vector<int> columns;
  std::vector<std::optional<double>> values;
  for (int i = 0; i < 2000; ++i) {
    // This puts 13 or 14 dates in a column, more than the four that may stay, so thinning has to
    // happen.
    columns.push_back(i * 150 / 2000);
    // 7919 shares no factor with 1000, so any 1000 consecutive dates take on all values from 0 to
    // 999; 999 first comes at i = 321.
    values.push_back((i * 7919) % 1000);
  }
  const LineRuns runs = sampleLine(columns, everyDay(2000), values, 1);
  // Must stop the test on failure, since the lines below index runs[0].
  ASSERT_EQ(runs.size(), 1u);
  // An upper bound, because one date may be both first and lowest, for example.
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
