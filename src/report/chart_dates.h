// The dates that the charts and the page are drawn over, as plain values:
// where each lies on the time axis and how it reads. Whoever reads the files
// works them out; the renderers only place and show them.

#ifndef WTR_REPORT_CHART_DATES_H_
#define WTR_REPORT_CHART_DATES_H_

#include <cstdint>
#include <string>

namespace wtr {

struct ShownDate {
  // The place on the time axis, in days: a date one day later lies one
  // further on. A date that names no day of the calendar has a place too.
  std::int32_t day = 0;
  // As the page and the charts show it, such as "31.12.1998".
  std::string text;
};

// The first day of a month, where the date axis may put a tick. A chart
// takes the first day of every month whose place lies from the earliest to
// the latest of its dates, in the order of year and month.
struct MonthStart {
  // On the axis of ShownDate::day.
  std::int32_t day = 0;
  int year = 0;
  // 1 to 12.
  int month = 1;
};

}  // namespace wtr

#endif  // WTR_REPORT_CHART_DATES_H_
