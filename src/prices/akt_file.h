// Writing the AKT file <base>.AKT (layout in formats/akt_file.h): one value
// row in memory at a time, and the date table last.
//
// Records are filled one after the other: startRow, any number of
// storeValue, and the row goes to disk when the next row starts or the AKT
// file is finished.

#ifndef WTR_PRICES_AKT_FILE_H_
#define WTR_PRICES_AKT_FILE_H_

#include <cstdint>

#include "base/status.h"
#include "formats/date_key.h"
#include "formats/ndx_record.h"
#include "prices/price_history.h"

namespace wtr {

// Writes out the current row, then makes an empty row current for the record
// in `slot`. A started row counts as changed: it is written even when
// nothing is stored into it. kRowNotWritten when the previous row cannot be
// written.
PriceResult startRow(PriceHistory& history, const SlotTable& slots, int slot);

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
// On failure the row stays current.
Status flushRow(PriceHistory& history, const SlotTable& slots);

// The rows of slot 0 and of the `listRecords` list records that follow the
// stocks from slot `firstList`: row 0 stays empty, and each list record's
// row gets its latestValue at the newest date of the date table (the
// all-zero date, inserted then, when the table is empty).
PriceResult storeListValues(PriceHistory& history, SlotTable& slots,
                            int firstList, int listRecords);

// Writes out the last row and then the date table at the start of the AKT
// file: capacity entries, the unused ones zero.
PriceResult finishAktFile(PriceHistory& history, const SlotTable& slots);

}  // namespace wtr

#endif  // WTR_PRICES_AKT_FILE_H_
