/*
 * Tests dates against the Gregorian rules and lets that result choose between the padded form and
 * the raw fields.
 */
#include "formats/calendar.h"

#include <cstdio>

namespace wtr {

bool dateExists(DateKey date) {
  const int year = date.year;
  const int month = date.month;
  const int day = date.day;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
    return false;
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30,
                                  31, 31, 30, 31, 30, 31};
  // Century years need divisibility by 400: 2000 is a leap year, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month check above keeps this index inside kDays.
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string formatDate(DateKey date) {
  char buffer[32];
  if (dateExists(date)) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year,
                  date.month, date.day);
  } else {
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d", date.year, date.month,
                  date.day);
  }
  return buffer;
}

}  // namespace wtr
