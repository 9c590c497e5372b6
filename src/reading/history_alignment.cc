/*
 * Puts price histories with differing dates on one shared axis. alignHistories gathers the dates,
 * sorts them and drops repeats, then fills each stock's row by looking up the date of each price
 * in that list, and last hands the list to setReportDates for display. The sort and the lookup
 * must use the same ordering, or prices would land on the wrong dates.
 */
#include "reading/history_alignment.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <tuple>

#include "formats/akt_file.h"
#include "formats/calendar.h"
#include "formats/day_number.h"

namespace wtr {
namespace {

// The years whose firsts of months the date axis may mark: those of the
// span in which every day has a day number of its own (which ends on 2 June
// 2063).
constexpr int kFirstYear = 1884;
constexpr int kLastYear = 2063;

std::string shownText(DateKey date) {
  if (!dateExists(date)) return formatDate(date);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.day, date.month,
                date.year);
  return buffer;
}

// The fields break ties: 31 February and 3 March 1998 share a day number, and by that alone the
// lookup could not tell them apart.
auto orderOf(DateKey date) {
  return std::make_tuple(dayNumber(date), date.year, date.month, date.day);
}

bool earlier(DateKey a, DateKey b) { return orderOf(a) < orderOf(b); }

}  // namespace

void setReportDates(std::span<const DateKey> dates, ReportData& data) {
  data.dates.clear();
  data.monthStarts.clear();
  for (const DateKey date : dates) {
    data.dates.push_back({dayNumber(date), shownText(date)});
  }
  if (data.dates.empty()) return;
  // Needs at least one date, hence the return above. For 20 November 1997 to 10 February 1998 the
  // loop keeps the firsts of December, January and February.
  const auto [lowest, highest] = std::minmax_element(
      data.dates.begin(), data.dates.end(),
      [](const ShownDate& a, const ShownDate& b) { return a.day < b.day; });
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const std::int32_t day =
          dayNumber(DateKey{static_cast<std::int16_t>(year), 1,
                            static_cast<std::uint8_t>(month)});
      if (day >= lowest->day && day <= highest->day) {
        data.monthStarts.push_back({day, year, month});
      }
    }
  }
}

void alignHistories(const std::vector<std::vector<DatedPrice>>& histories,
                    ReportData& data) {
  const std::size_t count = std::min(histories.size(), data.stocks.size());
  std::vector<DateKey> dates;
  for (std::size_t i = 0; i < count; ++i) {
    for (const DatedPrice& entry : histories[i]) dates.push_back(entry.date);
  }
  std::sort(dates.begin(), dates.end(), earlier);
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());

  for (std::size_t i = 0; i < data.stocks.size(); ++i) {
    std::vector<std::optional<float>>& values = data.stocks[i].values;
    values.assign(dates.size(), std::nullopt);
    if (i >= count) continue;
    for (const DatedPrice& entry : histories[i]) {
      // Finds the date itself, not just a neighbour, since the dates of these histories were all
      // gathered above.
      const auto at =
          std::lower_bound(dates.begin(), dates.end(), entry.date, earlier);
      // A price of 0.0 (or -0.0) is no price, as the new files read it.
      const bool none = isNoValue(std::bit_cast<std::uint32_t>(entry.price));
      // A repeated date overwrites: prices 3 and then 4 leave 4.
      values[at - dates.begin()] =
          none ? std::nullopt : std::optional<float>(entry.price);
    }
  }
  setReportDates(dates, data);
}

}  // namespace wtr
