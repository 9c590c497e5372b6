// Putting price histories that each carry their own dates (the blocks of an
// old price file) on the one date axis of a ReportData.

#ifndef WTR_READING_HISTORY_ALIGNMENT_H_
#define WTR_READING_HISTORY_ALIGNMENT_H_

#include <vector>

#include "formats/date_key.h"
#include "report/report_data.h"

namespace wtr {

struct DatedPrice {
  DateKey date;
  float price = 0;
};

// Sets data.dates to every date of any of `histories`, once each, ordered by
// day number (dates with the same day number by year, month and day), and
// the values of data.stocks[i] to histories[i] on those dates: nullopt where
// it has no entry, the later entry where it has two for one date. Stocks
// without a history get no prices; histories beyond the stocks are left out.
void alignHistories(const std::vector<std::vector<DatedPrice>>& histories,
                    ReportData& data);

}  // namespace wtr

#endif  // WTR_READING_HISTORY_ALIGNMENT_H_
