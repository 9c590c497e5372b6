/*
 * Fills one ReportData from either generation of a stock file. readReportData sets title and
 * currency, then hands over to readNewFiles or readOldFiles, and only an index that cannot be read
 * makes these fail; later trouble becomes a line in data.damage while the rest is kept. The new
 * files give each stock a row to be put in date order, the old ones a history of its own, and
 * these are aligned once all are gathered. readConversionNotes is a separate step that converts
 * the old files in memory and adds to the same data.
 */
#include "reading/report_reading.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "base/paths.h"
#include "conversion/left_behind_notes.h"
#include "formats/akt_file.h"
#include "formats/cfg_file.h"
#include "formats/cp437.h"
#include "formats/dpt_file.h"
#include "formats/file_names.h"
#include "formats/text.h"
#include "formats/value_text.h"
#include "index/old_index.h"
#include "prices/old_price_reader.h"
#include "reading/file_reading.h"
#include "reading/history_alignment.h"
#include "reading/new_files.h"
#include "reading/old_files.h"
#include "reading/reasons.h"

namespace wtr {
namespace {

// The depot file of a new index, when it names one: its holdings, as far as
// the file holds them.
void readHoldings(FileSystem& files, const StockFileNames& names,
                  const NewIndex& index, ReportData& data) {
  // An empty depot name means that the index has no depot, which is no damage.
  if (index.header.depotName()[0] == 0) return;
  const auto image = std::make_unique<FileImage>();
  int count = 0;
  const Status status = readDepotImage(files, names.depot, *image, count);
  // A damaged depot is named and still shown as far as it goes; after any other failure only the
  // reason is recorded.
  if (!status.ok()) data.damage.push_back(status.reason());
  if (status.code() != Status::Code::kOk &&
      status.code() != Status::Code::kDamaged) {
    return;
  }
  data.files.push_back(names.depot);
  // The sizes are unsigned: without the min, a file shorter than its header would wrap around to a
  // huge count instead of giving 0 entries.
  const std::size_t whole =
      (image->bytes.size() - std::min(image->bytes.size(), DptHeader::kSize)) /
      DptEntry::kSize;
  // The smaller number wins: a header that claims 5 entries over 3 whole ones shows 3, so the copy
  // below stays inside the image.
  const int shown = std::min(count, static_cast<int>(whole));
  for (int e = 0; e < shown; ++e) {
    DptEntry entry;
    const auto from = image->bytes.begin() + DptHeader::kSize +
                      static_cast<std::ptrdiff_t>(e) * DptEntry::kSize;
    std::copy(from, from + DptEntry::kSize, entry.bytes.begin());
    Holding holding;
    holding.name = fieldText(entry.name());
    holding.code = fieldText(entry.idCode());
    holding.quantity = entry.quantity();
    // The entry keeps the price times the quantity.
    if (holding.quantity != 0) {
      // An entry of 1500.0 for a quantity of 10 gives a price of 150.0. With a quantity of 0 there
      // is nothing to divide by, and the price keeps its initial value.
      holding.purchasePrice =
          static_cast<double>(std::bit_cast<float>(entry.valueBits())) /
          holding.quantity;
    }
    // The match is by name and code together, and the first stock that fits wins. This needs
    // data.stocks to be complete already. A holding without a match is still listed, but without a
    // link to a stock.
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

// The order matters: the dates come before the stocks, whose values follow them, and the stocks
// before the holdings, which are matched against them.
Status readNewFiles(FileSystem& files, const StockFileNames& names,
                    ReportData& data) {
  const auto listed = std::make_unique<ListedNewIndex>();
  const Status status = readListedNewIndex(files, names.newIndex, *listed);
  if (!status.ok()) return status;
  const NewIndex& index = listed->index;
  const NdxHeader& header = index.header;
  data.files.push_back(names.newIndex);
  // Empty names are skipped, so a position in data.categories is not a category number; stocks
  // below therefore look up their name in the header.
  for (std::size_t k = NdxHeader::kFirstCategory;
       k <= NdxHeader::kLastCollectedCategory; ++k) {
    if (header.category(k)[0] != 0) {
      data.categories.push_back(fieldText(header.category(k)));
    }
  }

  AktReader akt;
  // Lives on past this block: while it is ok, the loop below reads prices, and the first failure
  // ends that for the remaining stocks.
  Status aktFailure =
      openAktFile(files, names.akt, header, names.newIndex, akt);
  if (!aktFailure.ok()) {
    data.damage.push_back(aktFailure.reason());
  } else {
    data.files.push_back(names.akt);
    std::vector<DateKey> dates;
    // Oldest first.
    for (int p = akt.count() - 1; p >= 0; --p) dates.push_back(akt.dateAt(p));
    // Must come before the loop over the records, which sizes each series by data.dates.
    setReportDates(dates, data);
  }

  std::vector<std::uint32_t> row;
  int missingRows = 0;
  // The reserved slots are skipped. The loop relies on an accepted index having no more records
  // than `slots` can hold.
  for (int s = kReservedSlots; s < header.recordCount(); ++s) {
    const NdxRecord& record = index.slots[s];
    // Lists and stocks share the slots, so once a list record is passed over, a stock's position
    // in data.stocks no longer follows from its slot number.
    if (record.kind() == NdxRecord::kListKind) {
      data.lists.push_back({fieldText(record.name()),
                            std::bit_cast<float>(record.latestValueBits())});
      continue;
    }
    StockSeries stock;
    stock.name = fieldText(record.name());
    stock.code = fieldText(record.idCode());
    const int category = record.category();
    // A number outside the header's table leaves the category empty instead of reading past the
    // table.
    if (category >= 1 &&
        category < static_cast<int>(NdxHeader::kCategoryCount)) {
      stock.category = fieldText(header.category(category));
    }
    const int list = record.listRecord();
    // The list is given as a slot number, checked here before it is used as an index.
    if (list >= kReservedSlots && list < header.recordCount()) {
      stock.list = fieldText(index.slots[list].name());
    }
    stock.quantity = record.quantity();
    if (aktFailure.ok()) {
      bool whole = false;
      // Two things can go wrong: a failed read is reported once and stops further reads, while a
      // row that is not whole is only counted. The stock is added either way, without values.
      aktFailure = readAktRow(akt, names.akt, record.row(), row, whole);
      if (!aktFailure.ok()) {
        data.damage.push_back(aktFailure.reason());
      } else if (!whole) {
        ++missingRows;
      } else {
        stock.values.resize(data.dates.size());
        for (std::size_t k = 0; k < data.dates.size(); ++k) {
          // The file's positions run from the newest date, data.dates from the oldest: with 3
          // dates, k = 0 takes position 2 and k = 2 takes position 0. columnAt then tells where in
          // the row that date's price stands.
          const int column =
              akt.columnAt(akt.count() - 1 - static_cast<int>(k));
          const std::uint32_t bits = row[column];
          // The file marks a date without a price with 0.0.
          if (!isNoValue(bits)) {
            stock.values[k] = std::bit_cast<float>(bits);
          }
        }
      }
    }
    data.stocks.push_back(std::move(stock));
  }
  if (missingRows > 0) {
    // One line for all such stocks together, not one for each.
    data.damage.push_back(reasons::rowsMissing(names.akt, missingRows));
  }
  readHoldings(files, names, index, data);
  return Status();
}

Status readOldFiles(FileSystem& files, const StockFileNames& names,
                    ReportData& data) {
  const auto old = std::make_unique<OldIndex>();
  OldIndexFile indexFile;
  // With this use, records that the file lacks read as zeros instead of failing the call, so the
  // shortfall has to be named below. Of 10 stocks with 7 whole records, the last 3 are zeros and
  // still pass through the loop.
  const Status status = readOldIndexFor(OldIndexUse::kConversion, files,
                                        names.oldIndex, *old, indexFile);
  if (!status.ok()) return status;
  data.files.push_back(names.oldIndex);
  const IdxHeader& header = old->header;
  if (indexFile.wholeRecords < old->stockCount()) {
    data.damage.push_back(
        reasons::recordsMissing(names.oldIndex, old->stockCount(),
                                indexFile.wholeRecords, indexFile.size));
  }
  // Starts at 1, in step with the check of listNumber() below, which takes 0 as no list.
  for (std::size_t n = 1; n < IdxHeader::kListCount; ++n) {
    if (header.listName(n)[0] == 0) continue;
    data.lists.push_back({fieldText(header.listName(n)),
                          std::bit_cast<float>(header.listValueBits(n))});
  }

  std::unique_ptr<File> prices;
  // Says whether prices can still be read; the first failed load clears it, so the damage is
  // reported once.
  bool pricesRead = files.openForReading(names.oldPrices, prices).ok();
  if (pricesRead) {
    data.files.push_back(names.oldPrices);
  } else {
    data.damage.push_back(reasons::cannotRead(names.oldPrices));
  }
  // One history for each stock, empty when it has no prices, so that histories[i] belongs to
  // data.stocks[i].
  std::vector<std::vector<DatedPrice>> histories(old->stockCount());
  std::unique_ptr<OldPriceReader> reader;
  if (pricesRead) reader = std::make_unique<OldPriceReader>(*prices, header);
  int lacking = 0;
  for (int i = 0; i < old->stockCount(); ++i) {
    const IdxStock& idx = old->stocks[i];
    StockSeries stock;
    stock.name = fieldText(idx.name());
    stock.code = fieldText(idx.idCode());
    stock.category = fieldText(idx.categoryName());
    // The old index gives each stock the name of its category, so the report's categories are
    // collected here in order of first appearance, without duplicates.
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
    // Here a holding is part of the stock's own record. Each pass adds exactly one stock, so i is
    // its index in data.stocks and no search is needed.
    if (stock.quantity != 0) {
      stock.purchasePrice = getFloat(idx.bytes, IdxStock::kFloat53);
      data.holdings.push_back({stock.name, stock.code, stock.quantity,
                               stock.purchasePrice,
                               static_cast<std::size_t>(i)});
    }
    if (pricesRead) {
      // load must succeed before block() and entriesInUse() are asked about this stock. On failure
      // the histories read so far are kept.
      if (!reader->load(i, idx).ok()) {
        data.damage.push_back(reasons::cannotRead(names.oldPrices));
        pricesRead = false;
      } else {
        const PriceBlock& block = reader->block();
        const int used = reader->entriesInUse(idx);
        // Compares what the price file supplied with what the index calls for; a stock that falls
        // short counts once, however many prices it lacks.
        if (used < entriesInUse(idx.priceCount(), header.entriesPerBlock())) {
          ++lacking;
        }
        for (int j = 0; j < used; ++j) {
          histories[i].push_back(
              {block.dateAt(j), std::bit_cast<float>(block.priceAt(j))});
        }
      }
    }
    data.stocks.push_back(std::move(stock));
  }
  if (lacking > 0) {
    data.damage.push_back(reasons::pricesMissing(names.oldPrices, lacking));
  }
  // Needs the histories of all stocks, hence after the loop.
  alignHistories(histories, data);
  return Status();
}

// The currency named by the WTR.CFG beside the files of `names`.
std::string currencyOf(FileSystem& files, const StockFileNames& names) {
  const auto image = std::make_unique<FileImage>();
  const std::string path =
      std::string(folderPart(names.base)) + kConfigFileName;
  // A file that is unreadable, too short or marked with another format id gives the default
  // currency, and no damage is reported.
  if (!readFileImage(files, path, CfgNew::kSize, *image).ok() ||
      image->bytes.size() < CfgNew::kSize ||
      getUint16(image->bytes, CfgNew::kFormatId) != CfgNew::kFormatIdValue) {
    return CfgNew::kDefaultCurrency;
  }
  const std::string currency =
      fieldText(ConstBytes(image->bytes)
                    .subspan(CfgNew::kCurrency, CfgNew::kText16Width));
  // A field that is empty or holds only spaces names no currency.
  return currency.find_first_not_of(' ') == std::string::npos
             ? std::string(CfgNew::kDefaultCurrency)
             : currency;
}

}  // namespace

void readConversionNotes(FileSystem& files, const std::string& base,
                         bool oldFilesRead, ReportData& data) {
  const StockFileNames names(makeBaseName(base));
  std::string found;
  // Both old files are needed. Only their presence counts here; the matched name in `found` is not
  // used.
  if (!files.matchFile(names.oldIndex, found) ||
      !files.matchFile(names.oldPrices, found)) {
    data.notesMissing =
        reasons::notesWithoutOldFiles(names.oldIndex, names.oldPrices);
    return;
  }
  const auto tables = std::make_unique<StockFileTables>();
  MemoryNewFiles newFiles;
  StockFileOutcome outcome;
  const Status status =
      convertOldFiles(files, names, *tables, newFiles, outcome);
  if (!status.ok()) {
    data.notesMissing = reasons::notesUnknown(status.reason());
    return;
  }
  // What the old files lacked is damage that the conversion met; a report of
  // the old files names it from its own reading of them.
  if (!oldFilesRead) {
    // Moved out of the temporary list, which is not used again.
    for (std::string& loss :
         lossNotes(outcome.left, names, NoteGrouping::kByStock)) {
      data.damage.push_back(std::move(loss));
    }
  }
  data.notes = ruleNotes(outcome.left, names, NoteGrouping::kByStock);
}

// Title and currency are set before the index is read, so they are filled even when this fails.
Status readReportData(FileSystem& files, const std::string& base, bool oldFiles,
                      ReportData& data) {
  const StockFileNames names(makeBaseName(base));
  data.title = std::string(lastComponent(names.base));
  data.currency = currencyOf(files, names);
  return oldFiles ? readOldFiles(files, names, data)
                  : readNewFiles(files, names, data);
}

}  // namespace wtr
