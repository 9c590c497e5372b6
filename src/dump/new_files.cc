#include "dump/new_files.h"

#include <algorithm>

#include "dump/dump_failure.h"
#include "dump/file_reading.h"

namespace wtr {
namespace {

bool knownCapacity(int capacity) {
  return capacity == 500 || capacity == 1000 || capacity == 2000;
}

}  // namespace

std::unique_ptr<ListedNewIndex> readListedNewIndex(FileSystem& files,
                                                   const std::string& path) {
  auto listed = std::make_unique<ListedNewIndex>();
  switch (readNewIndex(files, path, listed->index)) {
    case NewIndexRead::kOk:
      break;
    case NewIndexRead::kUnreadable:
      failDump("Kann " + path + " nicht lesen.");
    case NewIndexRead::kNotNewIndex:
      failDump(path + " ist keine neue Indexdatei (Version 0x350A).");
    case NewIndexRead::kDamaged: {
      const int recordCount = listed->index.header.recordCount();
      if (recordCount < 2 || recordCount > kSlotCount) {
        failDump(path + " ist beschädigt: " + std::to_string(recordCount) +
                 " Datensätze (2 bis 323).");
      }
      failDump(path + " ist beschädigt: die Datei endet vor Datensatz " +
               std::to_string(recordCount - 1) + ".");
    }
  }
  std::unique_ptr<File> file = files.openForReading(path);
  listed->size = file == nullptr ? -1 : measureSize(*file);
  if (listed->size < 0) failDump("Kann " + path + " nicht lesen.");
  return listed;
}

AktReader::AktReader(FileSystem& files, const std::string& path,
                     const NdxHeader& header, const std::string& indexPath)
    : path_(path),
      file_(files.openForReading(path)),
      capacity_(header.dateCapacity()),
      count_(header.dateCount()) {
  if (file_ == nullptr) failDump("Kann " + path + " nicht lesen.");
  size_ = measureSize(*file_);
  if (size_ < 0) failDump("Kann " + path + " nicht lesen.");
  if (!knownCapacity(capacity_) || count_ < 0 || count_ > capacity_) {
    failDump(indexPath + " ist beschädigt: " + std::to_string(count_) +
             " Daten bei Kapazität " + std::to_string(capacity_) + ".");
  }
  dates_.resize(static_cast<std::size_t>(capacity_) * DateEntry::kSize);
  const std::int64_t read = readAt(*file_, 0, dates_);
  if (read < 0) failDump("Kann " + path + " nicht lesen.");
  if (read != static_cast<std::int64_t>(dates_.size())) {
    failDump(path + " ist beschädigt: kürzer als die Datumstabelle (" +
             std::to_string(size_) + " von " + std::to_string(dates_.size()) +
             " Bytes).");
  }
  for (int p = 0; p < count_; ++p) {
    if (columnAt(p) < 0 || columnAt(p) >= count_) {
      failDump(path + " ist beschädigt: Datum " + std::to_string(p) +
               " hat Spalte " + std::to_string(columnAt(p)) + " (0 bis " +
               std::to_string(count_ - 1) + ").");
    }
  }
  rowBytes_.resize(static_cast<std::size_t>(capacity_) * 4);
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

bool AktReader::readRow(int row, std::vector<std::uint32_t>& values) {
  values.assign(capacity_, 0);
  if (row < 0) return false;
  const std::int64_t offset = std::int64_t{capacity_} * DateEntry::kSize +
                              std::int64_t{row} * capacity_ * 4;
  const std::int64_t read = readAt(*file_, offset, rowBytes_);
  if (read < 0) failDump("Kann " + path_ + " nicht lesen.");
  if (read != static_cast<std::int64_t>(rowBytes_.size())) return false;
  for (int k = 0; k < capacity_; ++k) values[k] = getUint32(rowBytes_, 4 * k);
  return true;
}

}  // namespace wtr
