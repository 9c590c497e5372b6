// The listing of an old price file <base>.WTR, read through its index.

#include <algorithm>
#include <memory>
#include <string>

#include "formats/calendar.h"
#include "formats/file_names.h"
#include "formats/value_text.h"
#include "listing/columns.h"
#include "listing/show_kinds.h"
#include "prices/old_price_reader.h"
#include "reading/old_files.h"
#include "reading/reasons.h"

namespace wtr {
namespace {

// Entries shown side by side on one line.
constexpr int kEntriesPerLine = 3;

}  // namespace

// The index is read first, because it holds the block number and price count of every stock. Its
// errors are returned as they are, while those of the price file are retold with that file's path.
Status listOldPrices(FileSystem& files, const std::string& path,
                     const std::string& indexPath, Listing& listing) {
  const auto index = std::make_unique<OldIndex>();
  OldIndexFile indexFile;
  Status status = readOldIndexFor(OldIndexUse::kListing, files, indexPath,
                                  *index, indexFile);
  if (!status.ok()) return status;

  std::unique_ptr<File> file;
  std::int64_t size = 0;
  status = files.openForReading(path, file);
  // The size is asked for only once the file is open; a failure of either step ends in the same
  // message.
  if (status.ok()) status = file->size(size);
  if (!status.ok()) return status.retold(reasons::cannotRead(path));

  std::string text =
      path + ": alte Kursdatei, " + std::to_string(size) + " Bytes\n";
  text += labelLine(labelAt(idxHeaderFields(), IdxHeader::kEntriesPerBlock),
                    std::to_string(index->header.entriesPerBlock()) +
                        " (laut " + indexPath + ")");
  const auto reader = std::make_unique<OldPriceReader>(*file, index->header);
  // A reference to the reader's block, which each load() fills anew, so the entries of a stock
  // must be written out before the next stock is loaded.
  const PriceBlock& block = reader->block();
  // The records after the last whole one are left out, as in the listing of the index itself.
  const int listed = std::min<int>(index->stockCount(), indexFile.wholeRecords);
  for (int i = 0; i < listed; ++i) {
    const IdxStock& stock = index->stocks[i];
    status = reader->load(i, stock);
    if (!status.ok()) return status.retold(reasons::cannotRead(path));
    const int used = reader->entriesInUse(stock);
    text += "\nAktie " + std::to_string(i + 1) + "  " +
            fieldText(stock.name()) + "  Block " +
            std::to_string(stock.blockNumber()) + ": " + std::to_string(used) +
            " Einträge in Gebrauch";
    // If the index counts 60 prices but the file ends after 20 entries of the block, 20 are listed
    // and the line names both numbers.
    if (used < stock.priceCount()) {
      text += " (Kurse " + std::to_string(stock.priceCount()) +
              ", die Datei liefert " + std::to_string(block.delivered) + ")";
    }
    text += "\n";
    for (int j = 0; j < used; ++j) {
      const std::string entry = padRight(formatDate(block.dateAt(j)), 10) +
                                "  " + formatFloat(block.priceAt(j));
      // Five entries end their lines at j = 2 and j = 4. The entry that ends a line is not padded,
      // so no spaces trail behind it.
      const bool lineEnds =
          j % kEntriesPerLine == kEntriesPerLine - 1 || j == used - 1;
      text += "  " + (lineEnds ? entry : padRight(entry, 22));
      if (lineEnds) text += "\n";
    }
  }
  listing.text = std::move(text);
  listing.damage = std::move(indexFile.damage);
  return Status();
}

}  // namespace wtr
