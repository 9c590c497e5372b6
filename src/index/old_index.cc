#include "index/old_index.h"

#include <memory>

namespace wtr {
namespace {

using Outcome = OldIndexRead::Outcome;
using Damage = OldIndexRead::Damage;

Damage countDamage(const IdxHeader& header) {
  if (header.stockCount() < 0 || header.stockCount() > kMaxStocks) {
    return Damage::kStockCount;
  }
  if (header.entriesPerBlock() < 0 ||
      header.entriesPerBlock() > kMaxEntriesPerBlock) {
    return Damage::kEntriesPerBlock;
  }
  return Damage::kNone;
}

int firstBadBlock(const OldIndex& index) {
  for (int i = 0; i < index.stockCount(); ++i) {
    const int block = index.stocks[i].blockNumber();
    if (block < 0 || block > kMaxBlockNumber) return i;
  }
  return -1;
}

}  // namespace

OldIndexRead readOldIndex(FileSystem& files, const std::string& path,
                          OldIndex& index) {
  OldIndexRead result;
  std::unique_ptr<File> file;
  result.cause = files.openForReading(path, file);
  std::size_t got = 0;
  if (result.cause.ok()) result.cause = file->read(index.header.bytes, got);
  if (!result.cause.ok()) {
    result.outcome = Outcome::kUnreadable;
    return result;
  }
  if (got != IdxHeader::kSize) {
    result.outcome = Outcome::kTooShort;
    return result;
  }

  // A count that does not fit the stock table is not read into it; the file
  // is reported as damaged below, once the version has had its say.
  result.damage = countDamage(index.header);
  if (result.damage == Damage::kNone) {
    const std::size_t size = index.stockCount() * IdxStock::kSize;
    Bytes table(index.stocks.front().bytes.data(), size);
    // A short read is no failure: the records the file lacks stay zero.
    result.cause = file->read(table, got);
    if (!result.cause.ok()) {
      result.outcome = Outcome::kUnreadable;
      return result;
    }
    result.wholeRecords = static_cast<int>(got / IdxStock::kSize);
  }
  (void)file->close();

  if (index.header.version() != IdxHeader::kVersionValue) {
    result.outcome = Outcome::kWrongVersion;
  } else if (result.damage != Damage::kNone) {
    result.outcome = Outcome::kDamaged;
  } else if ((result.damagedStock = firstBadBlock(index)) >= 0) {
    result.outcome = Outcome::kDamaged;
    result.damage = Damage::kBlockNumber;
  }
  return result;
}

}  // namespace wtr
