// Data models for the tests of wtrdump chart and report: a small one with
// every awkward case, one of the largest stock file, and models of dates
// alone for the charts. Their dates are placed and shown as the reader of
// the files does it.

#ifndef WTR_TESTS_SUPPORT_REPORT_MODELS_H_
#define WTR_TESTS_SUPPORT_REPORT_MODELS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "report/report_data.h"
#include "report/svg_chart.h"

namespace wtr::testing {

// Five stocks over 42 monthly dates from 1996 to 1999: a whole history, one
// with gaps and a NaN, one with a single price, one without prices, and one
// that falls below zero; names, codes, lists and categories with markup and
// quotes ("A&B <i>x</i>"), holdings with and without a stock, two damage
// texts.
ReportData smallReportModel();

// The largest stock file: 312 stocks with 2,000 weekday dates from 1990 on,
// random walks with a few gaps, ten lists, twenty categories, a holding for
// every third stock. The same on every run.
ReportData largestReportModel();

// A date by its fields, of any values, as a damaged file may hold them.
struct Ymd {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A model with the dates `days` (oldest first) and nothing else.
ReportData modelWithDates(const std::vector<Ymd>& days);

// A model with `count` dates, one a month on the 15th from January `year`,
// and nothing else.
ReportData monthlyModel(int count, int year = 1996);

// A line of a chart: `name`, the colour of line number `colour`
// (lineColour), and `values`, one per date.
ChartLine chartLine(std::string name, std::vector<std::optional<double>> values,
                    std::size_t colour = 0);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_REPORT_MODELS_H_
