// List records: each of the old lists 1 to 9 that has a name and a value
// above zero becomes a record of its own after the stock records, with its
// value stored at the newest date; every stock record points to the record
// of its list.

#ifndef WTR_INDEX_LIST_RECORDS_H_
#define WTR_INDEX_LIST_RECORDS_H_

#include "formats/ndx_record.h"
#include "index/old_index.h"

namespace wtr {

// True when list `n` (1 to 9) of the old index gets a record: it has a name
// and a value above 0.
bool listGetsRecord(const IdxHeader& header, int n);

// Prepares slot 0 (row 0, no values), makes the list records in the slots
// after the stocks, and sets listRecord of every stock (-1 for list 0, for a
// list without a record and for a list number outside 0 to 9). Returns the
// number of list records made, 0 to 9. Their values go into their rows
// afterwards, at the newest date of the price history, where each list
// record's valueCount becomes 1.
int addListRecords(const OldIndex& old, SlotTable& slots);

}  // namespace wtr

#endif  // WTR_INDEX_LIST_RECORDS_H_
