/*
 * Reads the old index and its file size for listings, and picks one failure where several may
 * apply. The checks run from the coarse to the fine: unreadable, no old index, damaged counts,
 * missing records, then a bad block number.
 */
#include "dump/old_files.h"

#include <memory>

#include "formats/cp437.h"
#include "formats/text.h"

namespace wtr {

Failure readFileSize(FileSystem& files, const std::string& path,
                     std::int64_t& size) {
  std::unique_ptr<File> file;
  // The file is opened only to ask its size, and closes when `file` goes out of scope.
  if (!files.openForReading(path, file).ok() || !file->size(size).ok()) {
    return dump_messages::cannotRead(path);
  }
  return std::nullopt;
}

Failure readListedOldIndex(FileSystem& files, const std::string& path,
                           ListedOldIndex& listed) {
  namespace msg = dump_messages;
  using Outcome = OldIndexRead::Outcome;
  using Damage = OldIndexRead::Damage;
  const OldIndexRead read = readOldIndex(files, path, listed.index);
  if (read.outcome == Outcome::kUnreadable) return msg::cannotRead(path);
  // Read before the outcomes are told apart, because some of the messages below quote the size.
  if (Failure failure = readFileSize(files, path, listed.size)) return failure;
  const IdxHeader& header = listed.index.header;
  switch (read.outcome) {
    case Outcome::kTooShort:
      return msg::oldIndexTooShort(path, listed.size);
    case Outcome::kWrongVersion:
      return msg::oldIndexVersion(path, header.version());
    case Outcome::kDamaged:
      if (read.damage == Damage::kStockCount) {
        return msg::stockCountDamaged(path, header.stockCount());
      }
      if (read.damage == Damage::kEntriesPerBlock) {
        return msg::entriesPerBlockDamaged(path, header.entriesPerBlock());
      }
      // Other damage, such as a bad block number, goes on to the checks below.
      break;
    default:
      break;
  }
  // A listing shows only what the file holds: the converter reads the
  // records it lacks as zeros, a listing refuses them.
  if (read.wholeRecords < header.stockCount()) {
    return msg::recordsMissing(path, header.stockCount(), read.wholeRecords,
                               listed.size);
  }
  // Comes after the record check, so a file cut short is reported as such even if a block number
  // is bad too. The stock's name is converted from code page 437 to UTF-8 for the message.
  if (read.damage == Damage::kBlockNumber) {
    const IdxStock& stock = listed.index.stocks[read.damagedStock];
    return msg::blockNumberDamaged(path, read.damagedStock,
                                   cp437ToUtf8(textOf(stock.name())),
                                   stock.blockNumber());
  }
  return std::nullopt;
}

}  // namespace wtr
