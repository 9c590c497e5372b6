// The charts of the stocks of a ReportData: their prices as they are, or
// indexed to 100 at their first price, and the chart of wtrdump chart.

#ifndef WTR_REPORT_PRICE_CHART_H_
#define WTR_REPORT_PRICE_CHART_H_

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "report/report_data.h"
#include "report/svg_chart.h"

namespace wtr {

// The prices of data.stocks[stock] as a line in the colour lineColour(stock)
// and the dash pattern lineDash(stock).
ChartLine priceLine(const ReportData& data, std::size_t stock);

// The prices of data.stocks[stock] as percentages of its first positive
// price, in the colour and dash pattern of priceLine; a stock without a
// positive price has no values.
ChartLine indexedLine(const ReportData& data, std::size_t stock);

struct StockSelection {
  // Indexes into data.stocks, in the order asked for, each once.
  std::vector<std::size_t> stocks;
  // The names that match no stock.
  std::vector<std::string> unknown;
};

// The stocks named by `names`: each name selects every stock whose name or
// code equals it in any letter case, umlauts included (blanks at the end of
// either side do not count; an empty name matches nothing). Without names,
// every stock that has a price.
StockSelection selectStocks(const ReportData& data,
                            std::span<const std::string> names);

// The standalone SVG document of wtrdump chart: the prices of `stocks`
// (indexes into data.stocks) under the heading
// chart_texts::priceHistory(data.title).
std::string renderPriceChart(const ReportData& data,
                             std::span<const std::size_t> stocks);

}  // namespace wtr

#endif  // WTR_REPORT_PRICE_CHART_H_
