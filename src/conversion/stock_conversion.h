// The conversion of one stock file: the steps of the index, price and depot
// conversions in their fixed order, from the old index in memory and the
// old price file to the new index and the holdings in memory and the AKT
// file. It opens no file and prints nothing: the converter runs it on the
// files of the disk and shows its progress, wtrdump verify runs it in
// memory and compares the result with what the disk holds.

#ifndef WTR_CONVERSION_STOCK_CONVERSION_H_
#define WTR_CONVERSION_STOCK_CONVERSION_H_

#include <string>

#include "depot/depot_file.h"
#include "index/new_index.h"
#include "index/old_index.h"
#include "platform/file_system.h"
#include "prices/price_history.h"
#include "prices/price_passes.h"

namespace wtr {

// Every table of one stock file's conversion, reserved once, zero-filled
// where that matters (every field that no step sets is 0 in the output),
// and kept to the end.
struct StockFileTables {
  OldIndex old;
  NewIndex index;
  Depot depot;
  PriceHistory prices;
  // The list records made after the stocks.
  int listRecords = 0;
};

// Converts the stock file whose old index `tables.old` holds, read and
// accepted: reads the old price file `oldPrices`, writes the AKT file into
// `akt` (which must be empty), fills the new index and the holdings in
// `tables`, and completes the new header: its record count, date count and
// capacity, and the depot name (`baseName`, emptied when no stock is held,
// as then no depot file is written). Stops at the first failure of the
// price files.
PriceResult convertStockFile(StockFileTables& tables,
                             const std::string& baseName, File& oldPrices,
                             File& akt, PassProgress& progress);

// What damaged old files lacked, though the conversion went through: the
// records of stocks that the old index does not hold whole read as zeros,
// and the prices that the old price file does not deliver are left out.
struct MissingData {
  int records = 0;
  // Over every stock: its priceCount (none below 0, at most a block) less
  // the whole entries its block delivered, when that is more.
  int prices = 0;
  // The stocks that lack prices.
  int stocksLackingPrices = 0;
};

// What the conversion of `tables` lacked, the old index having held
// `wholeRecords` whole records.
MissingData missingData(const StockFileTables& tables, int wholeRecords);

}  // namespace wtr

#endif  // WTR_CONVERSION_STOCK_CONVERSION_H_
