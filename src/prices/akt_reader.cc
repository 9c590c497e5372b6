/*
 * Reads an AKT file whose capacity and date count the caller supplies. A successful open loads and
 * checks the date table, which then answers the date queries from memory, while value rows are
 * fetched from the file one at a time. Row offsets and lengths follow from the capacity kept by
 * open.
 */
#include "prices/akt_reader.h"

#include "formats/akt_file.h"

namespace wtr {

Status AktReader::open(FileSystem& files, const std::string& path, int capacity,
                       int count) {
  capacity_ = capacity;
  count_ = count;
  problem_ = Problem::kNone;
  Status status = files.openForReading(path, file_);
  if (status.ok()) status = file_->size(size_);
  if (!status.ok()) return status;
  // Checked before the capacity sizes any buffer; the file size is already known by then.
  if (!isDateCapacity(capacity) || count < 0 || count > capacity) {
    problem_ = Problem::kBadCounts;
    return Status::damaged();
  }
  dates_.resize(aktDateTableSize(capacity));
  std::size_t got = 0;
  status = readAt(*file_, 0, dates_, got);
  if (!status.ok()) return status;
  if (got != dates_.size()) {
    problem_ = Problem::kShortDateTable;
    return Status::damaged();
  }
  for (int p = 0; p < count; ++p) {
    if (columnAt(p) < 0 || columnAt(p) >= count) {
      badPosition_ = p;
      problem_ = Problem::kBadColumn;
      return Status::damaged();
    }
  }
  rowBytes_.resize(aktRowSize(capacity));
  return Status();
}

DateKey AktReader::dateAt(int position) const {
  return DateKey::decode(dates_, position * DateEntry::kSize);
}

int AktReader::columnAt(int position) const {
  return getInt16(dates_, position * DateEntry::kSize + DateEntry::kColumn);
}

std::int16_t AktReader::gapAt(int position) const {
  return getInt16(dates_, position * DateEntry::kSize + DateEntry::kGap);
}

Status AktReader::readRow(int row, std::vector<std::uint32_t>& values,
                          bool& whole) {
  values.assign(capacity_, 0);
  whole = false;
  if (row < 0) return Status();
  std::size_t got = 0;
  Status status = readAt(*file_, aktRowOffset(capacity_, row), rowBytes_, got);
  // A short read returns the ok status with `whole` still false. At capacity 500 a row needs 2000
  // bytes, so getting 1999 leaves `values` all zero.
  if (!status.ok() || got != rowBytes_.size()) return status;
  for (int k = 0; k < capacity_; ++k) values[k] = getUint32(rowBytes_, 4 * k);
  whole = true;
  return Status();
}

}  // namespace wtr
