// Reading the old index file <base>.IDX (layout in formats/idx_file.h) into
// memory, where it stays unchanged for the whole conversion.

#ifndef WTR_INDEX_OLD_INDEX_H_
#define WTR_INDEX_OLD_INDEX_H_

#include <array>
#include <string>

#include "base/status.h"
#include "formats/idx_file.h"
#include "platform/file_system.h"

namespace wtr {

// The old index in memory: the header image exactly as read, and the stock
// table, whose entries the file does not supply stay zero.
struct OldIndex {
  IdxHeader header;
  std::array<IdxStock, kMaxStocks> stocks{};

  // The number of stocks; 0 to 312 once readOldIndex has accepted the file.
  int stockCount() const { return header.stockCount(); }
};

// What reading an old index found.
struct OldIndexRead {
  enum class Outcome {
    kOk,
    // The file cannot be opened or read (`cause` says why).
    kUnreadable,
    // The file is shorter than its 660-byte header.
    kTooShort,
    // The version is not 24.
    kWrongVersion,
    // The version is right, but a count or a block number does not fit the
    // tables (`damage` says which).
    kDamaged,
  };
  enum class Damage { kNone, kStockCount, kEntriesPerBlock, kBlockNumber };

  Outcome outcome = Outcome::kOk;
  Status cause;
  Damage damage = Damage::kNone;
  // With kBlockNumber: the first stock whose block number is outside 0 to
  // 32765.
  int damagedStock = -1;
  // The stock records of the first stockCount that the file holds whole;
  // the others read as zeros, wholly or in part. 0 when the counts are out
  // of range.
  int wholeRecords = 0;

  bool ok() const { return outcome == Outcome::kOk; }
};

// Reads `path` into `index` and checks it: the version first, then the
// stock count (0 to 312), the entries per block (0 to 2001) and the block
// number of every stock (0 to 32765). A file whose records are cut short is
// accepted: what it lacks reads as zeros. Bytes behind the last record are
// not read.
OldIndexRead readOldIndex(FileSystem& files, const std::string& path,
                          OldIndex& index);

}  // namespace wtr

#endif  // WTR_INDEX_OLD_INDEX_H_
