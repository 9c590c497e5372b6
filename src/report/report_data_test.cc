/*
 * Checks the summary of one stock and the price count over several, above all which entries are
 * left out: gaps, values that are not finite and values beyond the dates.
 */
#include "report/report_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "support/report_models.h"

namespace wtr {
namespace {

using testing::kNoPrice;
constexpr float kNaNPrice = std::numeric_limits<float>::quiet_NaN();

TEST(ReportData, SummarizesAStockHistory) {
  struct Case {
    const char* what;
    std::vector<std::optional<float>> values;
    std::size_t dateCount;
    std::size_t prices;
    std::optional<std::size_t> first, last;
    std::optional<double> lastPrice;
  };
  // The columns after the values are the date count, the number of prices, the first and last
  // index and the last price. A lone price is both first and last, and zero counts as a price,
  // unlike a missing entry.
  const Case cases[] = {
      {"no values", {}, 3, 0, {}, {}, {}},
      {"gaps only", {kNoPrice, kNoPrice}, 2, 0, {}, {}, {}},
      {"gaps around prices",
       {kNoPrice, 1.5f, kNoPrice, 2.5f, kNoPrice},
       5,
       2,
       1,
       3,
       2.5},
      {"NaN and infinity are no prices",
       {kNaNPrice, 1.0f, std::numeric_limits<float>::infinity()},
       3,
       1,
       1,
       1,
       1.0},
      {"values beyond the dates are ignored",
       {1.0f, 2.0f, 3.0f},
       2,
       2,
       0,
       1,
       2.0},
      {"a zero is a price", {0.0f}, 1, 1, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    StockSeries stock;
    stock.values = c.values;
    const SeriesSummary summary = summarize(stock, c.dateCount);
    EXPECT_EQ(summary.priceCount, c.prices) << c.what;
    EXPECT_EQ(summary.first, c.first) << c.what;
    EXPECT_EQ(summary.last, c.last) << c.what;
    EXPECT_EQ(summary.lastPrice, c.lastPrice) << c.what;
  }
}

TEST(ReportData, CountsThePricesOfAllStocks) {
  ReportData data;
  data.dates.resize(3);
  data.stocks.resize(3);
  data.stocks[0].values = {1.0f, kNoPrice, 2.0f};
  data.stocks[2].values = {kNaNPrice, 4.0f, 5.0f, 6.0f};
  // Stock 0 has two prices and stock 1 none; stock 2 adds 4 and 5, as its NaN is no price and its
  // 6 lies beyond the three dates.
  EXPECT_EQ(priceCount(data), 4u);
}

}  // namespace
}  // namespace wtr
