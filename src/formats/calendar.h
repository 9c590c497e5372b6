// Which dates name a real day, and the plain text of any date, as the tools
// that list and draw the files show it.

#ifndef WTR_FORMATS_CALENDAR_H_
#define WTR_FORMATS_CALENDAR_H_

#include <string>

#include "formats/date_key.h"

namespace wtr {

// True when `date` names a day of the Gregorian calendar in the years 1 to
// 9999.
bool dateExists(DateKey date);

// `date` as YYYY-MM-DD when it exists, otherwise its raw year, month and day
// as "year/month/day" ("1991/2/29", "0/0/0").
std::string formatDate(DateKey date);

}  // namespace wtr

#endif  // WTR_FORMATS_CALENDAR_H_
