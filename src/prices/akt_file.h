// The AKT file <base>.AKT, the converted price history: the date table
// (capacity entries of 8 bytes) followed by one value row of capacity floats
// per record, row r at byte capacity x 8 + r x capacity x 4. Float k of a row
// holds the value of the date whose column is k, 0.0 where there is none.
//
// Records are filled one after the other: startRow, any number of
// storeValue, and the row goes to disk when the next row starts or the price
// files are closed. The date table is written last.

#ifndef WTR_PRICES_AKT_FILE_H_
#define WTR_PRICES_AKT_FILE_H_

#include <cstdint>
#include <string>

#include "formats/date_key.h"
#include "index/new_index.h"
#include "platform/file_system.h"
#include "prices/price_history.h"

namespace wtr {

// Opens <baseName>.WTR read-only and creates <baseName>.AKT. Ends the run
// when either fails; the AKT file is not touched when the old one is missing.
void openPriceFiles(FileSystem& files, const std::string& baseName,
                    PriceFiles& priceFiles);

// Writes out the current row, then makes an empty row current for the record
// in `slot`. A started row counts as changed: it is written even when
// nothing is stored into it. Ends the run when the previous row cannot be
// written.
void startRow(PriceHistory& history, const SlotTable& slots, int slot);

// Puts the float with the bits `value` into place `column` of the row
// buffer. True when the place held no value yet: 0.0 and -0.0 both compare
// equal to 0.0.
inline bool putValue(Bytes buffer, int column, std::uint32_t value) {
  const std::size_t offset = static_cast<std::size_t>(column) * 4;
  const bool wasEmpty = (getUint32(buffer, offset) & 0x7FFFFFFF) == 0;
  putUint32(buffer, offset, value);
  return wasEmpty;
}

// Stores the float with the bits `value` at `date` in the current row,
// inserting the date when the table has room. The record's valueCount grows
// when the place held 0.0 (or -0.0). False, storing nothing, when the date is
// new and the table is full.
inline bool storeValue(PriceHistory& history, SlotTable& slots, DateKey date,
                       std::uint32_t value) {
  const int column = history.dates.columnOf(date);
  if (column < 0) return false;
  ValueRow& row = history.row;
  if (putValue(row.buffer, column, value)) {
    NdxRecord& record = slots[row.rowOwner];
    record.setValueCount(wrap16(record.valueCount() + 1));
  }
  row.rowDirty = true;
  return true;
}

// Writes the current row into its place when it has changed, and ends it.
// False when it cannot be written in full; the row then stays current.
bool flushRow(PriceHistory& history, const SlotTable& slots);

// Writes the last row and the date table, and closes both files. Ends the run
// when anything cannot be written.
void closePriceFiles(PriceHistory& history, const SlotTable& slots);

}  // namespace wtr

#endif  // WTR_PRICES_AKT_FILE_H_
