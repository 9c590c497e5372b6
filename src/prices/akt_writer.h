// Writing the AKT file <base>.AKT (layout in formats/akt_file.h): one value
// row in memory at a time, and the date table last.
//
// Records are filled one after the other: startRow, any number of stored
// values, and the row goes to the file when the next row starts or when it
// is flushed. The capacity of the date table must be settled before the
// first row starts: every row's place depends on it.

#ifndef WTR_PRICES_AKT_WRITER_H_
#define WTR_PRICES_AKT_WRITER_H_

#include <array>
#include <cstdint>

#include "base/status.h"
#include "formats/akt_file.h"
#include "formats/date_key.h"
#include "formats/ndx_record.h"
#include "platform/file_system.h"
#include "prices/date_table.h"

namespace wtr {

class AktWriter {
 public:
  // Writes into `akt`, which must be empty and outlive the writer.
  explicit AktWriter(File& akt) : akt_(akt) {}
  AktWriter(const AktWriter&) = delete;
  AktWriter& operator=(const AktWriter&) = delete;

  // Writes out the current row, then makes an empty row of `capacity`
  // floats current for the record in `slot`. A started row counts as
  // changed: it is written even when nothing is stored into it. Fails when
  // the previous row cannot be written.
  Status startRow(const SlotTable& slots, int slot, int capacity);
  // The same for a row that holds `values` (4 bytes a float, `capacity`
  // floats), which must stay as they are until the row is written; no value
  // may be put into such a row.
  Status startRow(const SlotTable& slots, int slot, ConstBytes values);

  // Puts the float with the bits `value` into place `column` of the current
  // row. True when the place held no value yet.
  bool putValue(int column, std::uint32_t value) {
    const std::size_t offset = static_cast<std::size_t>(column) * 4;
    const bool wasEmpty = isNoValue(getUint32(row_, offset));
    putUint32(row_, offset, value);
    return wasEmpty;
  }

  // The slot of the record whose row is current.
  int rowOwner() const { return rowOwner_; }

  // Writes the current row into its place when it has changed, and ends it.
  // On failure the row stays current.
  Status flushRow(const SlotTable& slots);

  // Writes the date table at the start of the file: capacity entries, the
  // unused ones zero.
  Status writeDateTable(const DateTable& dates);

 private:
  File& akt_;
  // Room for the largest capacity; a row uses its first `capacity_` floats.
  // Not cleared before its first row: startRow clears what a row uses.
  std::array<std::uint8_t, kMaxDates * 4> row_;
  int capacity_ = kMaxDates;
  // The slot of the record whose row is current, -1 when none is.
  int rowOwner_ = -1;
  // The values of the current row when they stand outside the writer,
  // empty when the row is row_.
  ConstBytes outsideRow_;
  // True while the current row still has to be written.
  bool rowDirty_ = false;
};

// Stores the float with the bits `value` at `date` in the current row of
// `akt`, inserting the date when the table has room. The record's
// valueCount grows when the place held no value. False, storing nothing,
// when the date is new and the table is full.
bool storeValue(AktWriter& akt, DateTable& dates, SlotTable& slots,
                DateKey date, std::uint32_t value);

// The rows of slot 0 and of the `listRecords` list records that follow the
// stocks from slot `firstList`: row 0 stays empty, and each list record's
// row gets its latestValue at the newest date of the date table (the
// all-zero date, inserted then, when the table is empty). Fails when a row
// cannot be written.
Status storeListValues(AktWriter& akt, DateTable& dates, SlotTable& slots,
                       int firstList, int listRecords);

}  // namespace wtr

#endif  // WTR_PRICES_AKT_WRITER_H_
