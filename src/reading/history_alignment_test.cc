#include "reading/history_alignment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wtr {
namespace {

constexpr std::optional<float> kGap;

DateKey date(int year, int month, int day) {
  return DateKey{static_cast<std::int16_t>(year),
                 static_cast<std::uint8_t>(day),
                 static_cast<std::uint8_t>(month)};
}

std::vector<std::string> textsOf(const ReportData& data) {
  std::vector<std::string> texts;
  for (const ShownDate& date : data.dates) texts.push_back(date.text);
  return texts;
}

TEST(ReportDates, ShowDayMonthYearOrTheRawFieldsOfADateThatDoesNotExist) {
  struct Case {
    DateKey date;
    const char* text;
  };
  const Case cases[] = {
      {date(1999, 12, 31), "31.12.1999"},
      {date(1, 1, 1), "01.01.0001"},
      {date(9999, 12, 31), "31.12.9999"},
      // Leap years: every fourth, but not whole centuries unless every
      // fourth century.
      {date(1992, 2, 29), "29.02.1992"},
      {date(1991, 2, 29), "1991/2/29"},
      {date(2000, 2, 29), "29.02.2000"},
      {date(1900, 2, 29), "1900/2/29"},
      // The last day of a month and the day after it.
      {date(1999, 4, 30), "30.04.1999"},
      {date(1999, 4, 31), "1999/4/31"},
      {date(1999, 12, 32), "1999/12/32"},
      // Months and days out of range, years out of the calendar.
      {date(1999, 1, 0), "1999/1/0"},
      {date(1999, 13, 1), "1999/13/1"},
      {date(0, 0, 0), "0/0/0"},
      {date(-5, 1, 1), "-5/1/1"},
      {date(10000, 1, 1), "10000/1/1"},
  };
  for (const Case& c : cases) {
    ReportData data;
    setReportDates(std::vector<DateKey>{c.date}, data);
    EXPECT_EQ(textsOf(data), std::vector<std::string>{c.text});
  }
}

TEST(ReportDates, PlaceEachDateByItsDayAndListTheMonthStartsBetween) {
  ReportData data;
  // Out of order: the month starts lie between the lowest and the highest.
  setReportDates(std::vector<DateKey>{date(1998, 2, 10), date(1997, 11, 20),
                                      date(1998, 1, 1)},
                 data);
  ASSERT_EQ(data.dates.size(), 3u);
  const std::int32_t first = data.dates[1].day;
  EXPECT_EQ(data.dates[0].day, first + 82);
  EXPECT_EQ(data.dates[2].day, first + 42);
  const std::vector<std::vector<std::int32_t>> expected = {
      {first + 11, 1997, 12}, {first + 42, 1998, 1}, {first + 73, 1998, 2}};
  std::vector<std::vector<std::int32_t>> starts;
  for (const MonthStart& start : data.monthStarts) {
    starts.push_back({start.day, start.year, start.month});
  }
  EXPECT_EQ(starts, expected);

  // A date on the first of a month is its start; no dates, no starts.
  setReportDates(std::vector<DateKey>{date(1998, 3, 1)}, data);
  ASSERT_EQ(data.monthStarts.size(), 1u);
  EXPECT_EQ(data.monthStarts[0].day, data.dates[0].day);
  setReportDates({}, data);
  EXPECT_TRUE(data.dates.empty());
  EXPECT_TRUE(data.monthStarts.empty());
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
  EXPECT_EQ(textsOf(data), (std::vector<std::string>{"05.01.1996", "31.12.1997",
                                                     "02.03.1998"}));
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
  EXPECT_EQ(textsOf(data),
            (std::vector<std::string>{"1998/2/31", "03.03.1998"}));
  EXPECT_EQ(data.dates[0].day, data.dates[1].day);
  EXPECT_EQ(data.stocks[0].values,
            (std::vector<std::optional<float>>{2.0f, 1.0f}));
}

}  // namespace
}  // namespace wtr
