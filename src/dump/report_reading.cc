/*
 * Gathers what the report shows about one set of files, either the old index with its price file
 * or the new index with its AKT and depot files, into one ReportData. Only an index that cannot be
 * read ends the work with a Failure. Trouble in the other files becomes a line in data.damage, and
 * the report goes on with what could be read. In both branches the stocks are appended in index
 * order, and holdings refer to them by position in data.stocks. For the new files the holdings
 * therefore have to be read after the stocks.
 */
#include "dump/report_reading.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "dump/formatting.h"
#include "dump/history_alignment.h"
#include "dump/new_files.h"
#include "dump/old_files.h"
#include "formats/cp437.h"
#include "formats/dpt_file.h"
#include "formats/file_names.h"
#include "formats/text.h"
#include "index/old_index.h"
#include "prices/price_history.h"

namespace wtr {
namespace {

namespace msg = dump_messages;

// The depot file of a new index, when it names one: its holdings.
void readHoldings(FileSystem& files, const StockFileNames& names,
                  const NewIndex& index, ReportData& data) {
  // An empty name means that the index has no depot, which is no damage. The name serves only as
  // this flag; the file opened is names.depot, derived from the base name.
  if (index.header.depotName()[0] == 0) return;
  std::unique_ptr<File> file;
  std::int64_t size = 0;
  if (!files.openForReading(names.depot, file).ok() || !file->size(size).ok()) {
    data.damage.push_back(msg::cannotRead(names.depot));
    return;
  }
  data.files.push_back(names.depot);
  DptHeader header;
  std::size_t got = 0;
  // A file shorter than the header gives a short read rather than an error, so the number of bytes
  // is checked as well.
  if (!file->read(header.bytes, got).ok() || got != DptHeader::kSize) {
    data.damage.push_back(msg::notDepot(names.depot, size));
    return;
  }
  const int count = header.entryCount();
  // The count comes from the file and bounds the loop below, so it is checked before use.
  if (count < 0 || count > kHoldingSlots) {
    data.damage.push_back(msg::holdingCountDamaged(names.depot, count));
    return;
  }
  for (int e = 0; e < count; ++e) {
    DptEntry entry;
    // Entries read before the cut stay in data.holdings. The message gets the actual size and the
    // size that the header's count calls for.
    if (!file->read(entry.bytes, got).ok() || got != DptEntry::kSize) {
      data.damage.push_back(
          msg::depotCutShort(names.depot, count, size,
                             DptHeader::kSize + count * DptEntry::kSize));
      return;
    }
    Holding holding;
    holding.name = fieldText(entry.name());
    holding.code = fieldText(entry.idCode());
    holding.quantity = entry.quantity();
    // The entry keeps the price times the quantity.
    if (holding.quantity != 0) {
      holding.purchasePrice =
          static_cast<double>(std::bit_cast<float>(entry.valueBits())) /
          holding.quantity;
    }
    // Name and code both have to agree, and the first such stock wins. Without a match the holding
    // is kept, but refers to no stock.
    for (std::size_t s = 0; s < data.stocks.size(); ++s) {
      if (data.stocks[s].name == holding.name &&
          data.stocks[s].code == holding.code) {
        holding.stock = s;
        data.stocks[s].purchasePrice = holding.purchasePrice;
        break;
      }
    }
    data.holdings.push_back(std::move(holding));
  }
}

// Reads the index first, as the AKT file can only be interpreted with its header and the records
// say which row belongs to which stock.
Failure readNewFiles(FileSystem& files, const StockFileNames& names,
                     ReportData& data) {
  const auto listed = std::make_unique<ListedNewIndex>();
  if (Failure failure = readListedNewIndex(files, names.newIndex, *listed)) {
    return failure;
  }
  const NewIndex& index = listed->index;
  const NdxHeader& header = index.header;
  data.files.push_back(names.newIndex);
  for (std::size_t k = NdxHeader::kFirstCategory;
       k <= NdxHeader::kLastCollectedCategory; ++k) {
    if (header.category(k)[0] != 0) {
      data.categories.push_back(fieldText(header.category(k)));
    }
  }

  AktReader akt;
  // Also serves as a switch for the loop over the records: once set, stocks are still listed, but
  // no further rows are read.
  Failure aktFailure =
      openAktFile(files, names.akt, header, names.newIndex, akt);
  if (aktFailure) {
    data.damage.push_back(*aktFailure);
  } else {
    data.files.push_back(names.akt);
    // Oldest first.
    for (int p = akt.count() - 1; p >= 0; --p) {
      // Position 0 in the AKT file is the newest date. With three dates the positions 2, 1, 0
      // become the entries 0, 1, 2 of data.dates.
      data.dates.push_back(akt.dateAt(p));
    }
  }

  std::vector<std::uint32_t> row;
  int missingRows = 0;
  // Stocks and lists share the record slots from 2 on. Since lists are taken out here, a stock's
  // place in data.stocks is not its slot number.
  for (int s = 2; s < header.recordCount(); ++s) {
    const NdxRecord& record = index.slots[s];
    if (record.kind() == NdxRecord::kListKind) {
      data.lists.push_back({fieldText(record.name()),
                            std::bit_cast<float>(record.latestValueBits())});
      continue;
    }
    StockSeries stock;
    stock.name = fieldText(record.name());
    stock.code = fieldText(record.idCode());
    const int category = record.category();
    // A category number outside the header's table leaves the category empty instead of reading
    // past the table.
    if (category >= 1 &&
        category < static_cast<int>(NdxHeader::kCategoryCount)) {
      stock.category = fieldText(header.category(category));
    }
    const int list = record.listRecord();
    // The list is given as a slot number, so the same bounds apply as for the loop itself.
    if (list >= 2 && list < header.recordCount()) {
      stock.list = fieldText(index.slots[list].name());
    }
    stock.quantity = record.quantity();
    if (!aktFailure) {
      bool whole = false;
      // A failed read is reported once and ends the reading of rows for all later stocks. A row
      // that is not whole affects only its own stock and is merely counted.
      if (Failure failure =
              readAktRow(akt, names.akt, record.row(), row, whole)) {
        data.damage.push_back(*failure);
        aktFailure = failure;
      } else if (!whole) {
        ++missingRows;
      } else {
        stock.values.resize(data.dates.size());
        for (std::size_t k = 0; k < data.dates.size(); ++k) {
          // Translates twice: entry k of the ascending dates is position count - 1 - k in the
          // file, and that position has its own column in the row. With three dates, k = 0 reads
          // the column of position 2.
          const int column =
              akt.columnAt(akt.count() - 1 - static_cast<int>(k));
          const std::uint32_t bits = row[column];
          // The file marks a date without a price with 0.0.
          if ((bits & 0x7FFFFFFF) != 0) {
            stock.values[k] = std::bit_cast<float>(bits);
          }
        }
      }
    }
    data.stocks.push_back(std::move(stock));
  }
  if (missingRows > 0) {
    data.damage.push_back(msg::rowsMissing(names.akt, missingRows));
  }
  // Has to come after the loop, because holdings are matched against data.stocks.
  readHoldings(files, names, index, data);
  return std::nullopt;
}

Failure readOldFiles(FileSystem& files, const StockFileNames& names,
                     ReportData& data) {
  const auto old = std::make_unique<OldIndex>();
  const OldIndexRead read = readOldIndex(files, names.oldIndex, *old);
  switch (read.outcome) {
    case OldIndexRead::Outcome::kOk:
      break;
    case OldIndexRead::Outcome::kWrongVersion:
      return msg::oldIndexVersion(names.oldIndex, old->header.version());
    case OldIndexRead::Outcome::kDamaged:
      return msg::cannotReadBecause(names.oldIndex, "Indexdatei beschädigt");
    default:
      return msg::cannotRead(names.oldIndex);
  }
  data.files.push_back(names.oldIndex);
  const IdxHeader& header = old->header;
  // Too few whole records is damage but no failure: the stocks are still listed. The size is
  // fetched only for the message.
  if (read.wholeRecords < old->stockCount()) {
    std::int64_t size = 0;
    (void)readFileSize(files, names.oldIndex, size);
    data.damage.push_back(msg::recordsMissing(names.oldIndex, old->stockCount(),
                                              read.wholeRecords, size));
  }
  // Number 0 is skipped here and below in the stocks, where it leaves the list empty.
  for (std::size_t n = 1; n < IdxHeader::kListCount; ++n) {
    if (header.listName(n)[0] == 0) continue;
    data.lists.push_back({fieldText(header.listName(n)),
                          std::bit_cast<float>(header.listValueBits(n))});
  }

  std::unique_ptr<File> prices;
  bool pricesRead = files.openForReading(names.oldPrices, prices).ok();
  if (pricesRead) {
    data.files.push_back(names.oldPrices);
  } else {
    data.damage.push_back(msg::cannotRead(names.oldPrices));
  }
  // One history per stock, even if it stays empty, so that histories[i] and data.stocks[i] are the
  // same stock.
  std::vector<std::vector<DatedPrice>> histories(old->stockCount());
  const auto block = std::make_unique<PriceBlock>();
  int lacking = 0;
  for (int i = 0; i < old->stockCount(); ++i) {
    const IdxStock& idx = old->stocks[i];
    StockSeries stock;
    stock.name = fieldText(idx.name());
    stock.code = fieldText(idx.idCode());
    stock.category = fieldText(idx.categoryName());
    // Categories are collected from the stocks here, in the order of their first appearance and
    // without duplicates.
    if (!stock.category.empty() &&
        std::find(data.categories.begin(), data.categories.end(),
                  stock.category) == data.categories.end()) {
      data.categories.push_back(stock.category);
    }
    const int list = idx.listNumber();
    if (list >= 1 && list < static_cast<int>(IdxHeader::kListCount)) {
      stock.list = fieldText(header.listName(list));
    }
    stock.quantity = idx.quantity();
    if (stock.quantity != 0) {
      stock.purchasePrice = getFloat(idx.bytes, IdxStock::kFloat53);
      // The old index keeps quantity and purchase price in the stock itself. The position i is
      // valid because each pass appends exactly one stock.
      data.holdings.push_back({stock.name, stock.code, stock.quantity,
                               stock.purchasePrice,
                               static_cast<std::size_t>(i)});
    }
    if (pricesRead) {
      if (!readPriceBlock(*prices, header, idx, *block).ok()) {
        data.damage.push_back(msg::cannotRead(names.oldPrices));
        // After one failed read no further blocks are tried, which also keeps the message from
        // repeating. Histories read so far are kept.
        pricesRead = false;
      } else {
        const int used = usableEntries(*block, idx);
        // Prices that are there are used even if the index promises more; the stock is only
        // counted for the single message after the loop.
        if (used < idx.priceCount()) ++lacking;
        for (int j = 0; j < used; ++j) {
          histories[i].push_back(
              {block->dateAt(j), std::bit_cast<float>(block->priceAt(j))});
        }
      }
    }
    data.stocks.push_back(std::move(stock));
  }
  if (lacking > 0) {
    data.damage.push_back(msg::pricesMissing(names.oldPrices, lacking));
  }
  // Each history comes with its own dates, so they can be aligned only when the last one has been
  // read.
  alignHistories(histories, data);
  return std::nullopt;
}

}  // namespace

// The title is set before any file is read, so it is there even when a Failure is returned.
Failure readReportData(FileSystem& files, const std::string& base,
                       bool oldFiles, ReportData& data) {
  const StockFileNames names(makeBaseName(base));
  data.title = std::string(lastComponent(names.base));
  return oldFiles ? readOldFiles(files, names, data)
                  : readNewFiles(files, names, data);
}

}  // namespace wtr
