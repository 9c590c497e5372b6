#include "reading/history_alignment.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace wtr {
namespace {

constexpr std::optional<float> kGap;

DateKey date(int year, int month, int day) {
  return DateKey{static_cast<std::int16_t>(year),
                 static_cast<std::uint8_t>(day),
                 static_cast<std::uint8_t>(month)};
}

TEST(HistoryAlignment, PutsEveryHistoryOnTheSortedUnionOfDates) {
  ReportData data;
  data.stocks.resize(4);
  data.stocks[3].values = {9.0f};
  const std::vector<std::vector<DatedPrice>> histories = {
      // Newest first, as a block may keep them; one date twice.
      {{date(1998, 3, 2), 3}, {date(1997, 12, 31), 2}, {date(1998, 3, 2), 4}},
      {},
      {{date(1997, 12, 31), 7}, {date(1996, 1, 5), 6}},
  };
  alignHistories(histories, data);
  EXPECT_EQ(data.dates,
            (std::vector<DateKey>{date(1996, 1, 5), date(1997, 12, 31),
                                  date(1998, 3, 2)}));
  EXPECT_EQ(data.stocks[0].values,
            (std::vector<std::optional<float>>{kGap, 2.0f, 4.0f}));
  EXPECT_EQ(data.stocks[1].values,
            (std::vector<std::optional<float>>{kGap, kGap, kGap}));
  EXPECT_EQ(data.stocks[2].values,
            (std::vector<std::optional<float>>{6.0f, 7.0f, kGap}));
  // A stock without a history loses what it held.
  EXPECT_EQ(data.stocks[3].values,
            (std::vector<std::optional<float>>{kGap, kGap, kGap}));
}

TEST(HistoryAlignment, KeepsDatesThatDoNotExistApart) {
  ReportData data;
  data.stocks.resize(1);
  // 31 February and 3 March 1998 share a day number.
  alignHistories({{{date(1998, 3, 3), 1}, {date(1998, 2, 31), 2}}}, data);
  ASSERT_EQ(data.dates.size(), 2u);
  EXPECT_EQ(data.dates[0], date(1998, 2, 31));
  EXPECT_EQ(data.stocks[0].values,
            (std::vector<std::optional<float>>{2.0f, 1.0f}));
}

}  // namespace
}  // namespace wtr
