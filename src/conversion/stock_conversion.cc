#include "conversion/stock_conversion.h"

#include <span>

#include "index/list_records.h"
#include "index/stock_records.h"
#include "prices/akt_file.h"

namespace wtr {

PriceResult convertStockFile(StockFileTables& tables,
                             const std::string& baseName, File& oldPrices,
                             File& akt, PassProgress& progress) {
  const OldIndex& old = tables.old;
  NewIndex& index = tables.index;
  const int stockCount = old.stockCount();

  initIndexHeader(old.header, index.header);
  collectCategories(old, index.header);
  initDepotHeader(old.header, tables.depot);
  for (int i = 0; i < stockCount; ++i) {
    convertStock(i, old, index);
    if (old.stocks[i].quantity() != 0) {
      appendHolding(old.stocks[i], tables.depot);
    }
  }

  PriceHistory& prices = tables.prices;
  prices.oldPrices = &oldPrices;
  prices.akt = &akt;
  const std::span<const IdxStock> stocks(old.stocks.data(), stockCount);
  PriceResult result =
      convertPrices(prices, old.header, stocks, index.slots, progress);
  if (result.ok()) {
    tables.listRecords = addListRecords(old, index.slots);
    result = storeListValues(prices, index.slots, stockSlot(stockCount),
                             tables.listRecords);
  }
  if (result.ok()) result = finishAktFile(prices, index.slots);
  prices.oldPrices = nullptr;
  prices.akt = nullptr;
  if (!result.ok()) return result;

  NdxHeader& header = index.header;
  header.setRecordCount(
      static_cast<std::int16_t>(stockSlot(stockCount) + tables.listRecords));
  header.setDateCount(static_cast<std::int16_t>(prices.dates.count()));
  header.setDateCapacity(static_cast<std::int16_t>(prices.dates.capacity()));
  setDepotName(header, baseName, tables.depot.count() > 0);
  return result;
}

}  // namespace wtr
