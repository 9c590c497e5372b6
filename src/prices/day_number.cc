#include "prices/day_number.h"

#include "formats/coding.h"

namespace wtr {
namespace {

bool isJanuaryOrFebruary(std::int16_t month) {
  return month == 1 || month == 2;
}

// trunc(0.4 m + 2.3), evaluated in double as the old program did.
std::int16_t monthCorrection(std::int16_t month) {
  return static_cast<std::int16_t>(0.4 * month + 2.3);
}

}  // namespace

std::int32_t dayNumber(const DateKey& date) {
  const std::int16_t y = date.year;
  const std::int16_t m = static_cast<std::int8_t>(date.month);
  const std::int16_t d = static_cast<std::int8_t>(date.day);

  const std::int16_t yearBefore = wrap16(y - 1);
  const std::int16_t century = wrap16(4 * (yearBefore / 100) + 1);
  std::int16_t sum = wrap16(365 * y);
  sum = wrap16(sum + 31 * wrap16(m - 1));
  sum = wrap16(sum + d);
  sum = wrap16(sum + yearBefore / 4);
  sum = wrap16(sum - 3 / century);
  if (!isJanuaryOrFebruary(m)) sum = wrap16(sum - monthCorrection(m));

  // Widened before the leap day is added, so 32767 becomes 32768.
  std::int32_t number = sum;
  if (!isJanuaryOrFebruary(m) && y % 4 == 0) number += 1;
  return number;
}

}  // namespace wtr
