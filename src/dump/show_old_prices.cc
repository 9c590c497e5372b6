// The listing of an old price file <base>.WTR, read through its index.

#include <memory>
#include <string>

#include "dump/formatting.h"
#include "dump/old_files.h"
#include "dump/show_kinds.h"
#include "formats/file_names.h"
#include "prices/price_history.h"

namespace wtr {
namespace {

// Entries shown side by side on one line.
constexpr int kEntriesPerLine = 3;

}  // namespace

// The index says which block belongs to which stock and how many prices it should hold, so it is
// read first, and its failure is this listing's failure.
Failure listOldPrices(FileSystem& files, const std::string& path,
                      Listing& listing) {
  // Only the extension is replaced, so Beispiel.Wtr leads to Beispiel.IDX.
  const std::string indexPath = withExtension(path, ".IDX");
  const auto listed = std::make_unique<ListedOldIndex>();
  if (Failure failure = readListedOldIndex(files, indexPath, *listed)) {
    return failure;
  }
  const OldIndex& index = listed->index;

  std::unique_ptr<File> file;
  std::int64_t size = 0;
  if (!files.openForReading(path, file).ok() || !file->size(size).ok()) {
    return dump_messages::cannotRead(path);
  }

  std::string text =
      path + ": alte Kursdatei, " + std::to_string(size) + " Bytes\n";
  text += labelLine("Einträge je Block",
                    std::to_string(index.header.entriesPerBlock()) + " (laut " +
                        indexPath + ")");
  const auto block = std::make_unique<PriceBlock>();
  for (int i = 0; i < index.stockCount(); ++i) {
    const IdxStock& stock = index.stocks[i];
    // A failed read drops the text built so far and returns only the message. Too few entries, in
    // contrast, are noted in the stock's heading below.
    if (!readPriceBlock(*file, index.header, stock, *block).ok()) {
      return dump_messages::cannotRead(path);
    }
    const int used = usableEntries(*block, stock);
    text += "\nAktie " + std::to_string(i) + "  " + fieldText(stock.name()) +
            "  Block " + std::to_string(stock.blockNumber()) + ": " +
            std::to_string(used) + " Einträge in Gebrauch";
    // The heading shows what the index promises beside what was loaded, so the reader can see
    // where the prices went missing.
    if (used < stock.priceCount()) {
      text += " (Kurse " + std::to_string(stock.priceCount()) +
              ", die Datei liefert " + std::to_string(block->loadedEntries) +
              ")";
    }
    text += "\n";
    for (int j = 0; j < used; ++j) {
      const std::string entry = padRight(formatDate(block->dateAt(j)), 10) +
                                "  " + formatFloat(block->priceAt(j));
      // A line ends after every third entry and after the last one. With 4 entries, j = 2 ends the
      // first line and j = 3 the second; a stock without entries gets no line.
      const bool lineEnds =
          j % kEntriesPerLine == kEntriesPerLine - 1 || j == used - 1;
      // The last entry of a line is not padded, which keeps trailing blanks out of the listing.
      text += "  " + (lineEnds ? entry : padRight(entry, 22));
      if (lineEnds) text += "\n";
    }
  }
  listing.text = std::move(text);
  return std::nullopt;
}

}  // namespace wtr
