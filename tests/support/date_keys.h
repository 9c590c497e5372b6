// Dates for the tests, as the formats store them.

#ifndef WTR_TESTS_SUPPORT_DATE_KEYS_H_
#define WTR_TESTS_SUPPORT_DATE_KEYS_H_

#include <cstdint>

#include "formats/date_key.h"

namespace wtr::testing {

// The date key of `day`.`month`.`year`, any of them out of range as given.
inline DateKey dateKey(int year, int month, int day) {
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(day),
          static_cast<std::uint8_t>(month)};
}

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_DATE_KEYS_H_
