#include "conversion/stock_conversion.h"

#include <algorithm>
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

MissingData missingData(const StockFileTables& tables, int wholeRecords) {
  const OldIndex& old = tables.old;
  MissingData missing;
  missing.records = std::max(0, old.stockCount() - wholeRecords);
  const int entriesPerBlock = old.header.entriesPerBlock();
  for (int i = 0; i < old.stockCount(); ++i) {
    const int wanted = std::min<int>(
        std::max<int>(old.stocks[i].priceCount(), 0), entriesPerBlock);
    const int lacking = wanted - tables.prices.stocks[i].delivered;
    if (lacking > 0) {
      missing.prices += lacking;
      ++missing.stocksLackingPrices;
    }
  }
  return missing;
}

}  // namespace wtr
