#include "reading/history_alignment.h"

#include <algorithm>
#include <tuple>

#include "formats/day_number.h"

namespace wtr {
namespace {

auto orderOf(DateKey date) {
  return std::make_tuple(dayNumber(date), date.year, date.month, date.day);
}

bool earlier(DateKey a, DateKey b) { return orderOf(a) < orderOf(b); }

}  // namespace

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
      const auto at =
          std::lower_bound(dates.begin(), dates.end(), entry.date, earlier);
      values[at - dates.begin()] = entry.price;
    }
  }
  data.dates = std::move(dates);
}

}  // namespace wtr
