// The listing of an old price file <base>.WTR, read through its index.

#include <string>

#include "dump/dump_failure.h"
#include "dump/file_reading.h"
#include "dump/formatting.h"
#include "dump/old_files.h"
#include "dump/show_kinds.h"

namespace wtr {
namespace {

// Entries shown side by side on one line.
constexpr int kEntriesPerLine = 3;

}  // namespace

Listing listOldPrices(FileSystem& files, const std::string& path) {
  const std::string indexPath = withExtension(path, ".IDX");
  const std::unique_ptr<ListedOldIndex> listed =
      readListedOldIndex(files, indexPath);
  const OldIndex& index = listed->index;

  std::unique_ptr<File> file = files.openForReading(path);
  if (file == nullptr) failDump("Kann " + path + " nicht lesen.");
  const std::int64_t size = measureSize(*file);
  if (size < 0) failDump("Kann " + path + " nicht lesen.");

  std::string text =
      path + ": alte Kursdatei, " + std::to_string(size) + " Bytes\n";
  text += labelLine("Einträge je Block",
                    std::to_string(index.header.entriesPerBlock()) + " (laut " +
                        indexPath + ")");
  for (int i = 0; i < index.stockCount(); ++i) {
    const IdxStock& stock = index.stocks[i];
    const OldBlock block = readOldBlock(*file, path, index.header, stock);
    text += "\nAktie " + std::to_string(i) + "  " + fieldText(stock.name()) +
            "  Block " + std::to_string(stock.blockNumber()) + ": " +
            std::to_string(block.used) + " Einträge in Gebrauch";
    if (block.used < stock.priceCount()) {
      text += " (Kurse " + std::to_string(stock.priceCount()) +
              ", die Datei liefert " + std::to_string(block.delivered) + ")";
    }
    text += "\n";
    for (int j = 0; j < block.used; ++j) {
      const std::string entry = padRight(formatDate(block.dateAt(j)), 10) +
                                "  " + formatFloat(block.priceAt(j));
      const bool lineEnds =
          j % kEntriesPerLine == kEntriesPerLine - 1 || j == block.used - 1;
      text += "  " + (lineEnds ? entry : padRight(entry, 22));
      if (lineEnds) text += "\n";
    }
  }
  return {text, ""};
}

}  // namespace wtr
