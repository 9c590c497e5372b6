// Reading the old index file <base>.IDX (layout in formats/idx_file.h) into
// memory, where it stays unchanged for the whole conversion.

#ifndef WTR_INDEX_OLD_INDEX_H_
#define WTR_INDEX_OLD_INDEX_H_

#include <array>
#include <bitset>
#include <cstdint>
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
  // The stock records that the file holds whole; those from here on read
  // as zeros, wholly or in part.
  int wholeRecords = kMaxStocks;

  // The number of stocks; 0 to 312 once readOldIndex has accepted the file.
  int stockCount() const { return header.stockCount(); }
};

// The stocks that get no prices: those whose record the file does not hold
// whole and whose block a stock with a whole record has too. Their record
// reads as zeros, so a cut-short index makes them all claim block 0; were
// their rows written, the last of them would clear the prices of the stock
// that really owns the block.
std::bitset<kMaxStocks> stocksWithoutPrices(const OldIndex& index);

// What the checks of an old index found, for the callers that say which
// check failed and what the file lacks.
struct OldIndexFindings {
  enum class Problem {
    kNone,
    // The file is shorter than its 660-byte header.
    kTooShort,
    // The version is not 24.
    kWrongVersion,
    // The version is right, but the stock count (0 to 312), the entries per
    // block (0 to 2001) or a block number (0 to 32765) does not fit the
    // tables.
    kStockCount,
    kEntriesPerBlock,
    kBlockNumber,
  };
  Problem problem = Problem::kNone;
  // With kBlockNumber: the first stock whose block number is outside 0 to
  // 32765.
  int damagedStock = -1;
  // The stock records of the first stockCount that the file holds whole;
  // the others read as zeros, wholly or in part. 0 when the counts are out
  // of range.
  int wholeRecords = 0;
  // With kTooShort: the bytes the file holds.
  std::int64_t headerBytes = 0;
  // With kWrongVersion: the version the file holds, and whether the file
  // begins with the version mark of a new index (3.50a), as a new index
  // given the old one's name does.
  int version = 0;
  bool newIndexMark = false;
};

// Reads `path` into `index` and checks it: the version first, then the
// stock count, the entries per block and the block number of every stock.
// A file whose records are cut short is accepted: what it lacks reads as
// zeros. Bytes behind the last record are not read. Fails as the file
// system does when the file cannot be opened or read, and as kDamaged, with
// `findings` saying which check failed, when it is not accepted.
Status readOldIndex(FileSystem& files, const std::string& path, OldIndex& index,
                    OldIndexFindings& findings);

}  // namespace wtr

#endif  // WTR_INDEX_OLD_INDEX_H_
