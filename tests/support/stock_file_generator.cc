/*
 * Builds an old stock file whose contents depend on the shape alone. The weekday dates are listed
 * first; then each stock gets its dates, their order, repeats up to the block size and a price
 * walked over them, and is added under a block number. One generator with a fixed seed serves all
 * stocks, so changing the number or order of its draws changes the output.
 */
#include "support/stock_file_generator.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/random.h"

namespace wtr::testing {
namespace {

struct Day {
  int year, month, day;
};

// Monday to Friday from 1 January 1990, a Monday.
std::vector<Day> tradingDays(int count) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<Day> days;
  Day d{1990, 1, 1};
  for (int weekday = 0; static_cast<int>(days.size()) < count;
       weekday = (weekday + 1) % 7) {
    if (weekday < 5) days.push_back(d);
    const int length =
        d.month == 2 && d.year % 4 == 0 ? 29 : kDays[d.month - 1];
    if (++d.day > length) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
  return days;
}

}  // namespace

long priceEntries(const StockFileShape& shape) {
  return static_cast<long>(shape.stocks) * shape.entriesPerBlock;
}

OldStockFile generateStockFile(const StockFileShape& shape) {
  const std::vector<Day> days = tradingDays(shape.dates);
  Random random(4711);
  OldStockFile file(shape.entriesPerBlock);

  for (int i = 0; i < shape.stocks; ++i) {
    // Which dates the stock has, in which order.
    const int used = i % 5 == 4 ? shape.dates * 3 / 4 : shape.dates;
    std::vector<int> order;
    // A stock with fewer dates keeps the newest: of 2000 it uses 1500, from index 500 on.
    for (int d = shape.dates - used; d < shape.dates; ++d) order.push_back(d);
    switch (i % 4) {
      case 0:
        break;
      case 1:
        std::reverse(order.begin(), order.end());
        break;
      case 2:
        for (std::size_t k = order.size() - 1; k > 0; --k) {
          std::swap(order[k],
                    order[random.below(static_cast<std::uint32_t>(k + 1))]);
        }
        break;
      case 3:
        std::rotate(order.begin(), order.begin() + order.size() / 2,
                    order.end());
        break;
    }
    // Fill the block with repeats of dates the stock already has.
    while (static_cast<int>(order.size()) < shape.entriesPerBlock) {
      order.push_back(order[random.below(static_cast<std::uint32_t>(used))]);
    }
    order.resize(shape.entriesPerBlock);

    std::vector<OldPrice> prices;
    prices.reserve(order.size());
    float price = 20.0f + static_cast<float>(random.below(500));
    for (int d : order) {
      // The draw is made signed before 100 is taken off, so steps run from -1.00 to 1.00.
      price += static_cast<float>(static_cast<int>(random.below(201)) - 100) /
               100.0f;
      if (price < 1.0f) price = 1.0f;
      prices.push_back({days[d].year, days[d].month, days[d].day, price});
    }
    // Blocks in an order other than the stocks'.
    const int block = (i * 7) % shape.stocks;
    file.addStock("Aktie " + std::to_string(i), block, prices);
  }
  return file;
}

}  // namespace wtr::testing
