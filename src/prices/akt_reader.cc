#include "prices/akt_reader.h"

#include "formats/akt_file.h"

namespace wtr {

AktReader::Outcome AktReader::open(FileSystem& files, const std::string& path,
                                   int capacity, int count) {
  capacity_ = capacity;
  count_ = count;
  cause_ = files.openForReading(path, file_);
  if (cause_.ok()) cause_ = file_->size(size_);
  if (!cause_.ok()) return Outcome::kUnreadable;
  if (!isDateCapacity(capacity) || count < 0 || count > capacity) {
    return Outcome::kBadCounts;
  }
  dates_.resize(aktDateTableSize(capacity));
  std::size_t got = 0;
  cause_ = readAt(*file_, 0, dates_, got);
  if (!cause_.ok()) return Outcome::kUnreadable;
  if (got != dates_.size()) return Outcome::kShortDateTable;
  for (int p = 0; p < count; ++p) {
    if (columnAt(p) < 0 || columnAt(p) >= count) {
      badPosition_ = p;
      return Outcome::kBadColumn;
    }
  }
  rowBytes_.resize(aktRowSize(capacity));
  return Outcome::kOk;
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

AktReader::Row AktReader::readRow(int row, std::vector<std::uint32_t>& values) {
  values.assign(capacity_, 0);
  if (row < 0) return Row::kMissing;
  std::size_t got = 0;
  cause_ = readAt(*file_, aktRowOffset(capacity_, row), rowBytes_, got);
  if (!cause_.ok()) return Row::kUnreadable;
  if (got != rowBytes_.size()) return Row::kMissing;
  for (int k = 0; k < capacity_; ++k) values[k] = getUint32(rowBytes_, 4 * k);
  return Row::kOk;
}

}  // namespace wtr
