/*
 * Collects the data that the new files are compared against. deriveExpected lets convertOldFiles
 * fill tables and in-memory files, then takes over the index records, the file bytes and the
 * lookups from column to date and from row to slot. valueAt and dateAt later decode single values
 * from the kept AKT bytes. Sums and row owners are added to what the struct already holds, so each
 * call needs a freshly constructed one.
 */
#include "verify/expected_conversion.h"

#include <algorithm>
#include <memory>

#include "conversion/left_behind_notes.h"
#include "conversion/stock_conversion.h"
#include "formats/akt_file.h"
#include "formats/cp437.h"
#include "formats/old_price_entry.h"
#include "formats/text.h"
#include "reading/old_files.h"

namespace wtr {

std::int64_t ExpectedStockFile::ndxSize() const {
  return NdxHeader::kSize +
         static_cast<std::int64_t>(records.size()) * NdxRecord::kSize;
}

std::uint32_t ExpectedStockFile::valueAt(int row, int k) const {
  const std::int64_t offset = aktRowOffset(capacity, row) + 4 * k;
  // Places past the end of the image read as zero bits, the float 0.0.
  if (offset + 4 > static_cast<std::int64_t>(akt.size())) return 0;
  return getUint32(akt, static_cast<std::size_t>(offset));
}

DateKey ExpectedStockFile::dateAt(int position) const {
  return DateKey::decode(akt, position * DateEntry::kSize);
}

Status deriveExpected(FileSystem& files, const StockFileNames& names,
                      ExpectedStockFile& expected) {
  const auto tables = std::make_unique<StockFileTables>();
  MemoryNewFiles newFiles;
  StockFileOutcome outcome;
  const Status status =
      convertOldFiles(files, names, *tables, newFiles, outcome);
  if (!status.ok()) return status;

  const StockFileTables& t = *tables;
  const OldIndex& old = t.old;
  expected.header = t.index.header;
  expected.records.assign(t.index.slots.begin(),
                          t.index.slots.begin() + t.index.header.recordCount());
  expected.akt = newFiles.contents(FileKind::kAkt);
  expected.capacity = t.prices.dates.capacity();
  expected.dateCount = t.prices.dates.count();
  // columnAt goes from position to column; this builds the inverse, and columns without a date
  // keep the -1.
  expected.positionOfColumn.assign(expected.capacity, -1);
  for (int p = 0; p < expected.dateCount; ++p) {
    expected.positionOfColumn[t.prices.dates.columnAt(p)] = p;
  }
  // Rows in the order they are written: a later one replaces an earlier one.
  for (int i = 0; i < old.stockCount(); ++i) {
    expected.rowOwner[expected.records[stockSlot(i)].row()] = stockSlot(i);
  }
  // Set after the stocks, so slot 0 takes row 0 even from a stock record that names that row too.
  expected.rowOwner[0] = 0;
  for (int s = stockSlot(old.stockCount()); s < t.index.header.recordCount();
       ++s) {
    expected.rowOwner[expected.records[s].row()] = s;
  }
  expected.holdings = t.depot.count();
  expected.depot = newFiles.contents(FileKind::kDepot);
  expected.notes = leftBehindNotes(outcome.left, names, NoteGrouping::kByStock);
  expected.stocks = old.stockCount();
  expected.listRecords = t.listRecords;
  for (int i = 0; i < old.stockCount(); ++i) {
    expected.entriesRead +=
        entriesInUse(old.stocks[i].priceCount(), t.prices.stocks[i].delivered);
    // A row that stocks share holds the prices of the last of them.
    const int owner =
        expected.rowOwner[expected.records[stockSlot(i)].row()] - stockSlot(0);
    // If stocks 0 and 2 share a row, the row belongs to the slot of stock 2, and both add the
    // count of stock 2.
    expected.pricesKept += t.prices.stocks[owner].kept;
  }
  return Status();
}

}  // namespace wtr
