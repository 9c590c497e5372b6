// The date table against the step-by-step reference: every result, position,
// column and gap the same, on random tables of every capacity.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "prices/date_table.h"
#include "formats/day_number.h"
#include "support/random.h"
#include "support/reference_conversion.h"

namespace wtr {
namespace {

using testing::Random;
using testing::ReferenceDateTable;

// Mostly ordinary dates, with dates that do not exist (which share day
// numbers with real ones), years where the 16-bit day number wraps, bytes
// that read as negative, and repeats of keys seen before.
class KeyMaker {
 public:
  explicit KeyMaker(std::uint32_t seed) : random_(seed * 2654435761u + 1) {}

  DateKey next() {
    DateKey key;
    switch (random_.below(10)) {
      case 6:
        key = {static_cast<std::int16_t>(random_.below(65536)),
               static_cast<std::uint8_t>(random_.below(256)),
               static_cast<std::uint8_t>(random_.below(256))};
        break;
      case 7: {
        static const std::int16_t kYears[] = {1883,  1884, 2062, 2063, -32768,
                                              32767, 0,    -1,   100,  101};
        key = {kYears[random_.below(10)],
               static_cast<std::uint8_t>(1 + random_.below(31)),
               static_cast<std::uint8_t>(1 + random_.below(12))};
        break;
      }
      case 8:
        key = {static_cast<std::int16_t>(1991 + random_.below(3)),
               static_cast<std::uint8_t>(random_.below(2) ? 29 : 1),
               static_cast<std::uint8_t>(random_.below(2) ? 2 : 3)};
        break;
      case 9:
        if (!seen_.empty()) {
          key = seen_[random_.below(static_cast<std::uint32_t>(seen_.size()))];
          break;
        }
        [[fallthrough]];
      default:
        key = {static_cast<std::int16_t>(1985 + random_.below(10)),
               static_cast<std::uint8_t>(1 + random_.below(31)),
               static_cast<std::uint8_t>(1 + random_.below(12))};
    }
    seen_.push_back(key);
    return key;
  }

  std::uint32_t below(std::uint32_t n) { return random_.below(n); }

 private:
  Random random_;
  std::vector<DateKey> seen_;
};

TEST(DateTableReference, DayNumbersAgreeForEveryYearAndMonthByte) {
  for (int year = -32768; year <= 32767; year += 7) {
    for (int month = 0; month < 256; month += 5) {
      for (int day : {0, 1, 15, 28, 29, 31, 127, 128, 255}) {
        const DateKey key{static_cast<std::int16_t>(year),
                          static_cast<std::uint8_t>(day),
                          static_cast<std::uint8_t>(month)};
        ASSERT_EQ(dayNumber(key), testing::referenceDayNumber(key))
            << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(DateTableReference, RandomTablesAgreeInEveryResultAndByte) {
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    KeyMaker keys(seed);
    const int capacity = std::vector<int>{3, 17, 500, 2000}[seed % 4];
    auto table = std::make_unique<DateTable>();
    table->setCapacity(capacity);
    auto reference = std::make_unique<ReferenceDateTable>();
    reference->setCapacity(capacity);

    for (int op = 0; op < 2500; ++op) {
      const DateKey key = keys.next();
      // The column of the date from the reference: found, inserted, or -1
      // when the reference table is full.
      int position = -7;
      const bool known = reference->findDate(key, position) == 1;
      if (keys.below(2) == 0) {
        // A look-up alone, by day number, as the passes make it first.
        ASSERT_EQ(table->columnOfDay(dayNumber(key)),
                  known ? reference->columnAt(position) : -1)
            << op;
      } else {
        // What storing a value needs: the date's column, inserting it when
        // new.
        int expected = known ? position : reference->insertDate(key);
        if (expected >= 0) expected = reference->columnAt(expected);
        ASSERT_EQ(table->columnOf(key), expected) << op;
      }
      ASSERT_EQ(table->count(), reference->count()) << op;
      if (op % 25 == 0 || table->count() < 40) {
        const ConstBytes image = table->fileImage();
        ASSERT_TRUE(
            std::equal(image.begin(), image.end(), reference->bytes().begin()))
            << op;
      }
    }
    const ConstBytes image = table->fileImage();
    EXPECT_TRUE(
        std::equal(image.begin(), image.end(), reference->bytes().begin()));
  }
}

}  // namespace
}  // namespace wtr
