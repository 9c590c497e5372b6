/*
 * Fills the AKT file through the single row buffer in the price history. Starting a row first
 * flushes the one before it, values then collect in memory, and finishing flushes the last row
 * before the date table is written. The capacity must not change once a row is out, since it fixes
 * the offset and size of every row.
 */
#include "prices/akt_file.h"

#include <algorithm>

#include "formats/akt_file.h"

namespace wtr {
namespace {

PriceResult rowNotWritten(Status cause) {
  return {PriceFailure::kRowNotWritten, std::move(cause)};
}

}  // namespace

PriceResult startRow(PriceHistory& history, const SlotTable& slots, int slot) {
  Status flushed = flushRow(history, slots);
  if (!flushed.ok()) return rowNotWritten(std::move(flushed));
  ValueRow& row = history.row;
  std::fill_n(row.buffer.begin(), kMaxDates * 4, 0);
  row.rowOwner = static_cast<std::int16_t>(slot);
  row.rowDirty = true;
  return {};
}

Status flushRow(PriceHistory& history, const SlotTable& slots) {
  ValueRow& row = history.row;
  if (row.rowOwner == -1) return Status();
  if (!row.rowDirty) {
    row.rowOwner = -1;
    return Status();
  }
  const int capacity = history.dates.capacity();
  File& akt = *history.akt;
  // At capacity 500 the date table takes 4000 bytes and a row 2000, so row 2 goes to 4000 + 2 x
  // 2000 = 8000.
  Status status = akt.seek(aktRowOffset(capacity, slots[row.rowOwner].row()));
  if (status.ok()) {
    status = akt.write(ConstBytes(row.buffer).first(aktRowSize(capacity)));
  }
  if (!status.ok()) return status;
  row.rowDirty = false;
  row.rowOwner = -1;
  return Status();
}

PriceResult storeListValues(PriceHistory& history, SlotTable& slots,
                            int firstList, int listRecords) {
  PriceResult result = startRow(history, slots, 0);
  // The newest date; the all-zero date when the price history is empty.
  const DateKey newest = history.dates.dateAt(0);
  // On an empty table the first store inserts the all-zero date and later ones find it. The last
  // row stays in memory until the next flush.
  for (int s = firstList; result.ok() && s < firstList + listRecords; ++s) {
    result = startRow(history, slots, s);
    if (result.ok()) {
      storeValue(history, slots, newest, slots[s].latestValueBits());
    }
  }
  return result;
}

PriceResult finishAktFile(PriceHistory& history, const SlotTable& slots) {
  Status status = flushRow(history, slots);
  if (!status.ok()) return rowNotWritten(std::move(status));
  File& akt = *history.akt;
  status = akt.seek(0);
  if (status.ok()) status = akt.write(history.dates.fileImage());
  if (!status.ok()) return {PriceFailure::kDateTableNotWritten, status};
  return {};
}

}  // namespace wtr
