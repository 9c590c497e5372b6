/*
 * Checks the ticks of both axes mainly through their labels, since one list of German labels fixes
 * the step, the number of ticks and the number form together. The value axis is tried with chosen
 * ranges, around the change to exponent form, and in a sweep that checks only the rules every axis
 * must keep. The date axis gets its month starts from small report models, and its ticks must also
 * lie between the first and last date of the model.
 */
#include "report/axis_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/report_models.h"

namespace wtr {
namespace {

std::vector<std::string> labelsOf(const ValueAxis& axis) {
  std::vector<std::string> labels;
  for (const ValueTick& tick : axis.ticks) labels.push_back(tick.label);
  return labels;
}

// For ticks that come as a bare vector, as those of dateTicks do; a ValueAxis does not match this
// parameter and takes the overload above.
template <typename Tick>
std::vector<std::string> labelsOf(const std::vector<Tick>& ticks) {
  std::vector<std::string> labels;
  for (const Tick& tick : ticks) labels.push_back(tick.label);
  return labels;
}

TEST(ValueAxis, RoundStepsAroundTheValues) {
  struct Case {
    double min, max;
    // An upper limit and not a goal: 1180 to 2430 with 6 allowed gets only 4 ticks, because a step
    // of 200 would need 9 and the next round step is 500.
    int maxTicks;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {12, 97, 6, {"0", "20", "40", "60", "80", "100"}},
      {0.31, 0.42, 8, {"0,30", "0,32", "0,34", "0,36", "0,38", "0,40", "0,42"}},
      {1180, 2430, 6, {"1.000", "1.500", "2.000", "2.500"}},
      {-35, 12, 6, {"-40", "-20", "0", "20"}},
      // A single value is widened around it.
      {100, 100, 6, {"95", "100", "105"}},
      {0, 0, 3, {"-1", "0", "1"}},
      // Huge and tiny values share the exponent form.
      {0, 3.4e38, 6, {"0E+38", "1E+38", "2E+38", "3E+38", "4E+38"}},
      {2e-12, 5e-12, 5, {"2E-12", "3E-12", "4E-12", "5E-12"}},
      {0.00012, 0.00018, 4, {"0,00012", "0,00014", "0,00016", "0,00018"}},
  };
  // For 12 to 97 with 6 ticks the search starts at a step of 10, which would need 10 ticks. A step
  // of 20 runs from 0 to 100 with exactly 6, so it is taken.
  for (const Case& c : cases) {
    const ValueAxis axis = valueAxis(c.min, c.max, c.maxTicks);
    EXPECT_EQ(labelsOf(axis), c.labels) << c.min << " to " << c.max;
    // The ends are multiples of the step as near as a double comes.
    EXPECT_LE(axis.low, c.min + axis.step * 1e-9);
    EXPECT_GE(axis.high, c.max - axis.step * 1e-9);
    // Exact equality is right here: the end and its tick are the same multiple times the same
    // step, and so the same double.
    EXPECT_EQ(axis.ticks.front().value, axis.low);
    EXPECT_EQ(axis.ticks.back().value, axis.high);
  }
}

// The rounded ends decide the form, not the values given. 9.99e14 with 3 ticks takes a step of
// 5e14, the axis then ends at 1e15, and even its zero is written with the exponent. The one
// decimal place comes from the step being one power of ten below the largest tick.
TEST(ValueAxis, ExponentFormFromTheThresholdOnAndBelowNinePlaces) {
  struct Case {
    double min, max;
    int maxTicks;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      // The largest tick below the threshold: plain.
      {0,
       4e14,
       5,
       {"0", "100.000.000.000.000", "200.000.000.000.000",
        "300.000.000.000.000", "400.000.000.000.000"}},
      {-4e14,
       0,
       5,
       {"-400.000.000.000.000", "-300.000.000.000.000", "-200.000.000.000.000",
        "-100.000.000.000.000", "0"}},
      // A tick at the threshold itself: every label in exponent form.
      {0, 9.99e14, 3, {"0,0E+15", "0,5E+15", "1,0E+15"}},
      {-9.99e14, 0, 3, {"-1,0E+15", "-0,5E+15", "0,0E+15"}},
      // A step of 10^-9 keeps nine places, 10^-10 takes the exponent.
      {0,
       3e-9,
       4,
       {"0,000000000", "0,000000001", "0,000000002", "0,000000003"}},
      {0, 3e-10, 4, {"0E-10", "1E-10", "2E-10", "3E-10"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(labelsOf(valueAxis(c.min, c.max, c.maxTicks)), c.labels)
        << c.min << " to " << c.max;
  }
}

TEST(ValueAxis, NeverMoreTicksThanAskedAndAlwaysARoundStep) {
  // The factor 1.37 is no round ratio, so the maxima fall on ever different leading digits over
  // almost seven powers of ten.
  for (double max = 1.5; max < 1e7; max *= 1.37) {
    for (const int maxTicks : {3, 5, 8, 12}) {
      const ValueAxis axis = valueAxis(max * 0.37, max, maxTicks);
      EXPECT_LE(static_cast<int>(axis.ticks.size()), maxTicks) << max;
      // Both ends of the axis are ticks, and they differ because min is below max.
      EXPECT_GE(axis.ticks.size(), 2u) << max;
      double unit = axis.step;
      while (unit >= 10) unit /= 10;
      while (unit < 1) unit *= 10;
      // The step was scaled into the range from 1 to 10 by repeated division or multiplication,
      // which may round, hence the tolerance.
      EXPECT_TRUE(std::abs(unit - 1) < 1e-9 || std::abs(unit - 2) < 1e-9 ||
                  std::abs(unit - 5) < 1e-9)
          << axis.step;
    }
  }
}

TEST(DateTicks, YearsForLongSpansMonthsForShortOnes) {
  struct Case {
    testing::Ymd first, last;
    int maxTicks;
    std::vector<std::string> labels;
  };
  // Steps are counted from year 0 or from January, not from the first date. For 1885 to 2063 a
  // step of 20 gives 9 years, and 50 gives the 4 allowed, starting at 1900. From November 1997 to
  // February 1999 every second month gives 7 ticks, one too many for 6, and every third gives 5.
  const Case cases[] = {
      {{1990, 3, 5}, {1994, 7, 1}, 10, {"1991", "1992", "1993", "1994"}},
      {{1960, 1, 1},
       {2000, 1, 1},
       10,
       {"1960", "1965", "1970", "1975", "1980", "1985", "1990", "1995",
        "2000"}},
      {{1885, 1, 1}, {2063, 6, 2}, 4, {"1900", "1950", "2000", "2050"}},
      // Two year starts are too few: months.
      {{1997, 11, 20},
       {1999, 2, 10},
       6,
       {"Jan 1998", "Apr 1998", "Jul 1998", "Okt 1998", "Jan 1999"}},
      {{1998, 2, 15},
       {1998, 6, 30},
       12,
       {"Mär 1998", "Apr 1998", "Mai 1998", "Jun 1998"}},
      {{1998, 3, 1}, {1998, 3, 1}, 12, {"Mär 1998"}},
      {{1998, 3, 2}, {1998, 3, 31}, 12, {}},
  };
  for (const Case& c : cases) {
    const ReportData span = testing::modelWithDates({c.first, c.last});
    const std::vector<DateTick> ticks = dateTicks(span.monthStarts, c.maxTicks);
    const std::int32_t first = span.dates.front().day;
    const std::int32_t last = span.dates.back().day;
    EXPECT_EQ(labelsOf(ticks), c.labels) << first << " to " << last;
    // Passes without a check when the span holds no first of a month, as in the last case.
    for (const DateTick& tick : ticks) {
      EXPECT_GE(tick.day, first);
      EXPECT_LE(tick.day, last);
    }
  }
  // A span that begins on a first of January has its first tick on the very first date.
  const ReportData span = testing::modelWithDates({{1990, 1, 1}, {1995, 1, 1}});
  EXPECT_EQ(dateTicks(span.monthStarts, 10).front().day,
            span.dates.front().day);
}

}  // namespace
}  // namespace wtr
