// Every table of one stock file's conversion.

#ifndef WTR_CONVERSION_STOCK_FILE_TABLES_H_
#define WTR_CONVERSION_STOCK_FILE_TABLES_H_

#include "depot/depot_file.h"
#include "index/new_index.h"
#include "index/old_index.h"
#include "prices/price_history.h"

namespace wtr {

// Reserved once, zero-filled where that matters (every field that no step
// sets is 0 in the output), and kept to the end.
struct StockFileTables {
  OldIndex old;
  NewIndex index;
  Depot depot;
  PriceHistory prices;
  // The list records made after the stocks.
  int listRecords = 0;
};

}  // namespace wtr

#endif  // WTR_CONVERSION_STOCK_FILE_TABLES_H_
