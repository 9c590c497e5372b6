// Stock records of the new index and the category table.

#ifndef WTR_INDEX_STOCK_RECORDS_H_
#define WTR_INDEX_STOCK_RECORDS_H_

#include "depot/depot_file.h"
#include "formats/ndx_header.h"
#include "index/new_index.h"
#include "index/old_index.h"

namespace wtr {

// The category step of initNewHeaders. Entry 0 of the category table is
// "Alle"; entries 1 to 18 take the distinct non-empty category names of the
// stocks in order of first occurrence, and the scan ends as soon as the 18th
// is stored; entry 19 is always empty.
void collectCategories(const OldIndex& old, NdxHeader& header);

// The index of `name` among the category entries 1 to 19, byte for byte; an
// empty name finds the first empty entry. -1 when no entry holds it, which
// takes a full table.
std::int16_t findCategory(const NdxHeader& header, ConstBytes name);

// Fills the slot of stock i, 0 <= i < stockCount, from its old record, and
// appends its holding when its quantity is not 0.
void convertStock(int i, const OldIndex& old, NewIndex& index, Depot& depot);

}  // namespace wtr

#endif  // WTR_INDEX_STOCK_RECORDS_H_
