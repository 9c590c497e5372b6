// The date axis of a ReportData: the dates of the files as the renderers
// take them, and price histories that each carry their own dates (the
// blocks of an old price file) put on it.

#ifndef WTR_READING_HISTORY_ALIGNMENT_H_
#define WTR_READING_HISTORY_ALIGNMENT_H_

#include <span>
#include <vector>

#include "formats/date_key.h"
#include "report/report_data.h"

namespace wtr {

// Sets data.dates to `dates` (oldest first), each placed by its day number
// and shown as "31.12.1998", or by its raw fields ("1998/2/31") when it
// names no day of the calendar; and data.monthStarts to the first of every
// month of the years of the day numbers' span (1884 to 2063) whose day
// number lies from the lowest to the highest of theirs.
void setReportDates(std::span<const DateKey> dates, ReportData& data);

struct DatedPrice {
  DateKey date;
  float price = 0;
};

// Sets the dates of `data` (see setReportDates) to every date of any of
// `histories`, once each, ordered by day number (dates with the same day
// number by year, month and day), and the values of data.stocks[i] to
// histories[i] on those dates: nullopt where it has no entry, the later
// entry where it has two for one date, and nullopt where that entry's price
// is 0.0 or -0.0, which the new files read as no price. Stocks without a
// history get no prices; histories beyond the stocks are left out.
void alignHistories(const std::vector<std::vector<DatedPrice>>& histories,
                    ReportData& data);

}  // namespace wtr

#endif  // WTR_READING_HISTORY_ALIGNMENT_H_
