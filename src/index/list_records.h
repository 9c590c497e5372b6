// List records: each of the old lists 1 to 9 that has a name and a value
// above zero becomes a record of its own after the stock records, with its
// value stored at the newest date; every stock record points to the record
// of its list.

#ifndef WTR_INDEX_LIST_RECORDS_H_
#define WTR_INDEX_LIST_RECORDS_H_

#include "index/new_index.h"
#include "index/old_index.h"
#include "prices/price_history.h"

namespace wtr {

// Prepares slot 0 and starts its empty row 0, makes the list records with
// their rows, and sets listRecord of every stock (-1 for list 0, for a list
// without a record and for a list number outside 0 to 9). Runs after both
// price passes, while the price files are open.
void addListRecords(const OldIndex& old, NewIndex& index,
                    PriceHistory& history);

}  // namespace wtr

#endif  // WTR_INDEX_LIST_RECORDS_H_
