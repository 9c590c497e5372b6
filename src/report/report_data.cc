/*
 * Decides what counts as a price and derives a stock's summary and the total count from that one
 * test, within the range of the dates.
 */
#include "report/report_data.h"

#include <algorithm>
#include <cmath>

namespace wtr {

bool isPrice(const std::optional<float>& value) {
  return value.has_value() && std::isfinite(*value);
}

SeriesSummary summarize(const StockSeries& stock, std::size_t dateCount) {
  SeriesSummary summary;
  const std::size_t count = std::min(stock.values.size(), dateCount);
  for (std::size_t i = 0; i < count; ++i) {
    if (!isPrice(stock.values[i])) continue;
    ++summary.priceCount;
    // `first` is set once, while `last` moves on with each price found.
    if (!summary.first) summary.first = i;
    summary.last = i;
  }
  if (summary.last) summary.lastPrice = *stock.values[*summary.last];
  return summary;
}

std::size_t priceCount(const ReportData& data) {
  std::size_t count = 0;
  for (const StockSeries& stock : data.stocks) {
    count += summarize(stock, data.dates.size()).priceCount;
  }
  return count;
}

}  // namespace wtr
