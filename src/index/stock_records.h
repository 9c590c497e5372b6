// Stock records of the new index and the category table.

#ifndef WTR_INDEX_STOCK_RECORDS_H_
#define WTR_INDEX_STOCK_RECORDS_H_

#include <cstddef>

#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "index/new_index.h"
#include "index/old_index.h"

namespace wtr {

// A field that a stock record carries unchanged from its old record.
struct CarriedField {
  std::size_t from;  // offset in IdxStock
  std::size_t to;    // offset in NdxRecord
  std::size_t width;
};

// Every field carried unchanged from IdxStock into the stock record; besides
// them a stock record holds its texts, its quantity, its category, its row,
// its list record, its valueCount and constants.
inline constexpr CarriedField kCarriedFields[] = {
    {171, NdxRecord::kWord46, 2},
    {85, NdxRecord::kLatestValue, 4},
    {89, 64, 4},
    {57, 76, 4},
    {61, 80, 4},
    {65, 84, 4},
    {69, 88, 4},
    {73, 124, 4},
    {175, 128, 4},
    {77, 132, 4},
    {101, 140, 4},
    {105, 144, 4},
    {109, 148, 4},
    {121, 156, 4},
    {125, 160, 4},
    {153, 168, 4},
    {157, 172, 4},
    {161, 176, 4},
    {165, 180, 4},
    {169, NdxRecord::kByte208, 1},
    {174, NdxRecord::kByte210, 1},
};

// The category step of initNewHeaders. Entry 0 of the category table is
// "Alle"; entries 1 to 18 take the distinct non-empty category names of the
// stocks in order of first occurrence, and the scan ends as soon as the 18th
// is stored; entry 19 is always empty.
void collectCategories(const OldIndex& old, NdxHeader& header);

// The index of `name` among the category entries 1 to 19, byte for byte; an
// empty name finds the first empty entry. -1 when no entry holds it, which
// takes a full table.
std::int16_t findCategory(const NdxHeader& header, ConstBytes name);

// Fills the slot of stock i, 0 <= i < stockCount, from its old record, with
// the category that the complete category table gives its category name.
void convertStock(int i, const OldIndex& old, NewIndex& index);

}  // namespace wtr

#endif  // WTR_INDEX_STOCK_RECORDS_H_
