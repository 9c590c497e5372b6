#include "prices/akt_writer.h"

#include <algorithm>
#include <cstring>

namespace wtr {

Status AktWriter::startRow(const SlotTable& slots, int slot, int capacity) {
  Status status = flushRow(slots);
  if (!status.ok()) return status;
  capacity_ = capacity;
  // The whole buffer, a size known when compiling: cleared with vector
  // stores, where clearing `capacity` floats calls memset, whose rep stosb
  // costs 2.5 M more instructions on the largest stock file.
  clearRow();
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

int AktWriter::valuesInRow() const {
  // The whole buffer, whose places beyond the capacity startRow cleared, in
  // whole words and without a branch: a count the compiler can do several
  // places at a step. (The byte order of the host does not matter for a
  // test of all bits but the sign.)
  int values = 0;
  for (std::size_t k = 0; k < row_.size(); k += 4) {
    std::uint32_t bits;
    std::memcpy(&bits, row_.data() + k, 4);
    values += (bits << 1) != 0;
  }
  return values;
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
