#include "prices/akt_writer.h"

#include <algorithm>

namespace wtr {

Status AktWriter::startRow(const SlotTable& slots, int slot, int capacity) {
  Status status = flushRow(slots);
  if (!status.ok()) return status;
  capacity_ = capacity;
  // The whole buffer, a size known when compiling: cleared with vector
  // stores, where clearing `capacity` floats calls memset, whose rep stosb
  // costs 2.5 M more instructions on the largest stock file.
  std::fill_n(row_.begin(), row_.size(), 0);
  rowOwner_ = slot;
  rowDirty_ = true;
  return Status();
}

Status AktWriter::startRow(const SlotTable& slots, int slot,
                           ConstBytes values) {
  Status status = flushRow(slots);
  if (!status.ok()) return status;
  capacity_ = static_cast<int>(values.size() / 4);
  // Written from where they stand: neither cleared nor copied (0.6 M
  // instructions less on the largest stock file).
  outsideRow_ = values;
  rowOwner_ = slot;
  rowDirty_ = true;
  return Status();
}

Status AktWriter::flushRow(const SlotTable& slots) {
  if (rowOwner_ == -1) return Status();
  if (rowDirty_) {
    Status status = akt_.seek(aktRowOffset(capacity_, slots[rowOwner_].row()));
    if (status.ok()) {
      status = akt_.write(outsideRow_.empty()
                              ? ConstBytes(row_).first(aktRowSize(capacity_))
                              : outsideRow_);
    }
    if (!status.ok()) return status;
  }
  rowDirty_ = false;
  rowOwner_ = -1;
  outsideRow_ = {};
  return Status();
}

Status AktWriter::writeDateTable(const DateTable& dates) {
  Status status = akt_.seek(0);
  if (status.ok()) status = akt_.write(dates.fileImage());
  return status;
}

bool storeValue(AktWriter& akt, DateTable& dates, SlotTable& slots,
                DateKey date, std::uint32_t value) {
  const int column = dates.columnOf(date);
  if (column < 0) return false;
  if (akt.putValue(column, value)) {
    NdxRecord& record = slots[akt.rowOwner()];
    record.setValueCount(wrap16(record.valueCount() + 1));
  }
  return true;
}

Status storeListValues(AktWriter& akt, DateTable& dates, SlotTable& slots,
                       int firstList, int listRecords) {
  Status status = akt.startRow(slots, 0, dates.capacity());
  // The newest date; the all-zero date when the price history is empty.
  const DateKey newest = dates.dateAt(0);
  for (int s = firstList; status.ok() && s < firstList + listRecords; ++s) {
    status = akt.startRow(slots, s, dates.capacity());
    if (status.ok())
      storeValue(akt, dates, slots, newest, slots[s].latestValueBits());
  }
  return status;
}

}  // namespace wtr
