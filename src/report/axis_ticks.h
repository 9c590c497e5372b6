// The ticks of a chart's axes: round prices on the value axis, the starts of
// years or months on the date axis.

#ifndef WTR_REPORT_AXIS_TICKS_H_
#define WTR_REPORT_AXIS_TICKS_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "report/chart_dates.h"

namespace wtr {

struct ValueTick {
  double value = 0;
  std::string label;
};

// A value axis from `low` to `high`, both multiples of `step`, which is 1, 2
// or 5 times a power of ten; a tick at every multiple of `step` in between.
struct ValueAxis {
  double low = 0;
  double high = 1;
  double step = 1;
  std::vector<ValueTick> ticks;
};

// The axis for finite values from `min` to `max` (min <= max) with at most
// `maxTicks` ticks (3 when fewer are asked for): the smallest round step
// that allows it. A single value, or a range too narrow for the precision of
// a double, is widened around its middle. Labels are German and have as
// many places as the step needs ("0,05", "1.250"); from kExponentFrom on,
// or for steps below 10^-9, they share the exponent form.
ValueAxis valueAxis(double min, double max, int maxTicks);

struct DateTick {
  // The place of the tick's date on the time axis (see ShownDate::day).
  std::int32_t day = 0;
  std::string label;
};

// Ticks at some of the `monthStarts` of a chart (see MonthStart): at the
// first of January, labelled with the year ("1998"), when at least three of
// them are among them, otherwise at the first of the months ("Mär 1998").
// Every year or month, or only those divisible by a round step, so that
// there are at most `maxTicks` (at least 1). Empty without month starts.
std::vector<DateTick> dateTicks(std::span<const MonthStart> monthStarts,
                                int maxTicks);

}  // namespace wtr

#endif  // WTR_REPORT_AXIS_TICKS_H_
