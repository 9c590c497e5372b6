#include "prices/akt_file.h"

#include <algorithm>
#include <cstring>

#include "formats/akt_file.h"

namespace wtr {
namespace {

PriceResult rowNotWritten(Status cause) {
  return {PriceFailure::kRowNotWritten, std::move(cause)};
}

}  // namespace

namespace {

// Writes the run of finished rows.
Status writeRun(PriceHistory& history) {
  ValueRow& row = history.row;
  if (row.runBytes == 0) return Status();
  File& akt = *history.akt;
  Status status = akt.seek(row.runOffset);
  if (status.ok()) {
    status = akt.write(ConstBytes(row.run).first(row.runBytes));
  }
  if (status.ok()) row.runBytes = 0;
  return status;
}

}  // namespace

PriceResult startRow(PriceHistory& history, const SlotTable& slots,
                     int slot) {
  flushRow(history);
  ValueRow& row = history.row;
  const int capacity = history.dates.capacity();
  const std::int64_t offset = aktRowOffset(capacity, slots[slot].row());
  // A row that does not follow the run, or does not fit, sends it out.
  if (row.runBytes > 0 &&
      (offset != row.runOffset + static_cast<std::int64_t>(row.runBytes) ||
       row.runBytes + kValueRowFloats * 4 > ValueRow::kRunBytes)) {
    Status written = writeRun(history);
    if (!written.ok()) return rowNotWritten(std::move(written));
  }
  if (row.runBytes == 0) row.runOffset = offset;
  // The room of the largest row, a fixed size the compiler clears inline.
  std::memset(row.buffer().data(), 0, kMaxDates * 4);
  row.rowOwner = static_cast<std::int16_t>(slot);
  row.rowDirty = true;
  return {};
}

void flushRow(PriceHistory& history) {
  ValueRow& row = history.row;
  if (row.rowOwner != -1 && row.rowDirty) {
    row.runBytes += static_cast<std::size_t>(
        aktRowSize(history.dates.capacity()));
  }
  row.rowDirty = false;
  row.rowOwner = -1;
}

PriceResult storeListValues(PriceHistory& history, SlotTable& slots,
                            int firstList, int listRecords) {
  PriceResult result = startRow(history, slots, 0);
  // The newest date; the all-zero date when the price history is empty.
  const DateKey newest = history.dates.dateAt(0);
  for (int s = firstList; result.ok() && s < firstList + listRecords; ++s) {
    result = startRow(history, slots, s);
    if (result.ok()) {
      storeValue(history, slots, newest, slots[s].latestValueBits());
    }
  }
  return result;
}

PriceResult finishAktFile(PriceHistory& history) {
  flushRow(history);
  Status status = writeRun(history);
  if (!status.ok()) return rowNotWritten(std::move(status));
  File& akt = *history.akt;
  status = akt.seek(0);
  if (status.ok()) status = akt.write(history.dates.fileImage());
  if (!status.ok()) return {PriceFailure::kDateTableNotWritten, status};
  return {};
}

}  // namespace wtr
