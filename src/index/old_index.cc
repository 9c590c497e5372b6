/*
 * Loads an old index in two reads, the header and then as many stock records as it announces, and
 * decides whether the result can be used. The counts are checked before the second read because
 * they set its size, but a wrong version is reported ahead of them. The number of whole records is
 * kept in the index, where stocksWithoutPrices later uses it to tell real block numbers from
 * zeros.
 */
#include "index/old_index.h"

#include <algorithm>
#include <memory>

#include "formats/ndx_header.h"

namespace wtr {
namespace {

using Problem = OldIndexFindings::Problem;

Problem countProblem(const IdxHeader& header) {
  if (header.stockCount() < 0 || header.stockCount() > kMaxStocks) {
    return Problem::kStockCount;
  }
  if (header.entriesPerBlock() < 0 ||
      header.entriesPerBlock() > kMaxEntriesPerBlock) {
    return Problem::kEntriesPerBlock;
  }
  return Problem::kNone;
}

// Needs a stock count already found to fit the table. A record missing from the file passes, since
// its block number reads as 0.
int firstBadBlock(const OldIndex& index) {
  for (int i = 0; i < index.stockCount(); ++i) {
    const int block = index.stocks[i].blockNumber();
    if (block < 0 || block > kMaxBlockNumber) return i;
  }
  return -1;
}

}  // namespace

std::bitset<kMaxStocks> stocksWithoutPrices(const OldIndex& index) {
  std::bitset<kMaxStocks> without;
  const int whole = std::min(index.wholeRecords, index.stockCount());
  for (int i = whole; i < index.stockCount(); ++i) {
    // Only whole records count as owners. With 3 whole records of 5, stocks 3 and 4 are compared
    // with stocks 0 to 2, never with each other.
    for (int j = 0; j < whole; ++j) {
      if (index.stocks[j].blockNumber() == index.stocks[i].blockNumber()) {
        without.set(static_cast<std::size_t>(i));
        break;
      }
    }
  }
  return without;
}

Status readOldIndex(FileSystem& files, const std::string& path, OldIndex& index,
                    OldIndexFindings& findings) {
  findings = OldIndexFindings();
  std::unique_ptr<File> file;
  Status status = files.openForReading(path, file);
  std::size_t got = 0;
  if (status.ok()) status = file->read(index.header.bytes, got);
  if (!status.ok()) return status;
  if (got != IdxHeader::kSize) {
    findings.problem = Problem::kTooShort;
    findings.headerBytes = static_cast<std::int64_t>(got);
    return Status::damaged();
  }

  // A count that does not fit the stock table is not read into it; the file
  // is reported as damaged below, once the version has had its say.
  const Problem counts = countProblem(index.header);
  if (counts == Problem::kNone) {
    const std::size_t size = index.stockCount() * IdxStock::kSize;
    Bytes table(index.stocks.front().bytes.data(), size);
    // A short read is no failure: the records the file lacks stay zero.
    status = file->read(table, got);
    if (!status.ok()) return status;
    // The division drops a partial record: 585 bytes of 193-byte records count as 3.
    findings.wholeRecords = static_cast<int>(got / IdxStock::kSize);
  }
  // With counts out of range this stores 0, replacing the default of kMaxStocks.
  index.wholeRecords = findings.wholeRecords;
  (void)file->close();

  if (index.header.version() != IdxHeader::kVersionValue) {
    findings.problem = Problem::kWrongVersion;
    findings.version = index.header.version();
    findings.newIndexMark = getInt16(index.header.bytes, NdxHeader::kVersion) ==
                            NdxHeader::kVersionValue;
  } else if (counts != Problem::kNone) {
    findings.problem = counts;
  } else if ((findings.damagedStock = firstBadBlock(index)) >= 0) {
    findings.problem = Problem::kBlockNumber;
  }
  return findings.problem == Problem::kNone ? Status() : Status::damaged();
}

}  // namespace wtr
