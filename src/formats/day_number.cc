#include "formats/day_number.h"

namespace wtr::day_number_internal {
namespace {

constexpr std::array<std::int16_t, 65536> makeYearTerms() {
  std::array<std::int16_t, 65536> terms{};
  for (int pattern = 0; pattern < 65536; ++pattern) {
    const std::int32_t y = static_cast<std::int16_t>(pattern);
    // y - 1 wraps for the year -32768, as the 16-bit arithmetic did.
    const std::int32_t yearBefore = wrap16(y - 1);
    const std::int32_t q = yearBefore / 100;
    // 4 q + 1 lies far inside 16 bits, and is never 0.
    terms[pattern] = wrap16(365 * y + yearBefore / 4 - 3 / (4 * q + 1));
  }
  return terms;
}

}  // namespace

constexpr std::array<std::int16_t, 65536> kYearTerms = makeYearTerms();

}  // namespace wtr::day_number_internal
