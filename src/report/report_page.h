// The page of wtrdump report: one self-contained HTML5 document in German
// about a stock file.

#ifndef WTR_REPORT_REPORT_PAGE_H_
#define WTR_REPORT_REPORT_PAGE_H_

#include <string>

#include "report/report_data.h"

namespace wtr {

// The page for `data`, UTF-8, with its styles and charts inline and nothing
// loaded from elsewhere, no scripts: the damage found (first, and only when
// there is some), the files and counts, a chart of every stock indexed to
// 100 at its first price, a table of the stocks with a sparkline each, the
// holdings valued at their stock's last price, the lists and the
// categories. Every text of `data` appears as text, never as markup. The
// page is also well-formed XML. The same bytes on every run and machine.
std::string renderReportPage(const ReportData& data);

}  // namespace wtr

#endif  // WTR_REPORT_REPORT_PAGE_H_
