#include "index/old_index.h"

#include <algorithm>

namespace wtr {
namespace {

bool validCounts(const IdxHeader& header) {
  return header.stockCount() >= 0 && header.stockCount() <= kMaxStocks &&
         header.entriesPerBlock() >= 0 &&
         header.entriesPerBlock() <= kMaxEntriesPerBlock;
}

bool validBlockNumbers(const OldIndex& index) {
  return std::all_of(index.stocks.begin(),
                     index.stocks.begin() + index.stockCount(),
                     [](const IdxStock& stock) {
                       return stock.blockNumber() >= 0 &&
                              stock.blockNumber() <= kMaxBlockNumber;
                     });
}

}  // namespace

bool readOldIndex(FileSystem& files, Console& console, const std::string& path,
                  OldIndex& index) {
  std::unique_ptr<File> file = files.openForReading(path);
  if (file == nullptr) return false;
  if (file->read(index.header.bytes) != IdxHeader::kSize) return false;

  // A count that does not fit the stock table is not read into it; the file
  // is reported as damaged below, once the version has had its say.
  if (validCounts(index.header)) {
    const std::size_t size = index.header.stockCount() * IdxStock::kSize;
    Bytes table(index.stocks.front().bytes.data(), size);
    // A short read is no failure: the records the file lacks stay zero.
    if (file->read(table) < 0) return false;
  }
  file->close();

  if (index.header.version() != IdxHeader::kVersionValue) {
    console.print("\nFehler: Falsche Version\n");
    return false;
  }
  if (!validCounts(index.header) || !validBlockNumbers(index)) {
    console.print("\nFehler: Indexdatei beschädigt\n");
    return false;
  }
  return true;
}

}  // namespace wtr
