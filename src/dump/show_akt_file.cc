// The listing of an AKT file <base>.AKT, read through its new index.

#include <string>
#include <vector>

#include "dump/formatting.h"
#include "dump/new_files.h"
#include "dump/old_files.h"
#include "dump/show_kinds.h"

namespace wtr {

// The file's dates and rows make sense only through the index beside it, which supplies the header
// and each record's row number. Damaged rows do not stop the listing; they are counted and
// reported along with it.
Listing listAktFile(FileSystem& files, const std::string& path) {
  const std::string indexPath = withExtension(path, ".NDX");
  const std::unique_ptr<ListedNewIndex> listed =
      readListedNewIndex(files, indexPath);
  const NewIndex& index = listed->index;
  AktReader akt(files, path, index.header, indexPath);

  std::string text =
      path + ": neue Kursdatei, " + std::to_string(akt.size()) + " Bytes\n";
  text += labelLine("Daten",
                    std::to_string(akt.count()) + " (laut " + indexPath + ")");
  text += labelLine("Kapazität", std::to_string(akt.capacity()));
  text += "\n Pos  Datum       Spalte  Abstand\n";
  for (int p = 0; p < akt.count(); ++p) {
    // A position orders the dates, while the column says where their values lie in a row. The
    // table shows both because they need not agree.
    text += padLeft(std::to_string(p), 4) + "  " +
            padRight(formatDate(akt.dateAt(p)), 10) +
            padLeft(std::to_string(akt.columnAt(p)), 8) +
            padLeft(std::to_string(akt.gapAt(p)), 9) + "\n";
  }

  text += "\n  Nr  Name             Zeile  Werte  Neuester Wert  am\n";
  std::vector<std::uint32_t> values;
  int missingRows = 0;
  for (int s = 2; s < index.header.recordCount(); ++s) {
    const NdxRecord& record = index.slots[s];
    text += padLeft(std::to_string(s), 4) + "  " +
            padRight(fieldText(record.name()), 15) +
            padLeft(std::to_string(record.row()), 7);
    // The line is ended here and the value columns are left out, so the record remains visible in
    // the listing.
    if (!akt.readRow(record.row(), values)) {
      text += "  fehlt in der Datei\n";
      ++missingRows;
      continue;
    }
    int count = 0;
    int newest = -1;  // the position of the newest date with a value
    for (int p = 0; p < akt.count(); ++p) {
      // Without the sign bit both 0.0 and -0.0 are zero, the mark for a date without a price.
      if ((values[akt.columnAt(p)] & 0x7FFFFFFF) == 0) continue;
      ++count;
      // Positions run from the newest date to the oldest, so the first hit is the newest value. If
      // positions 0 and 1 are empty and 2 is not, newest becomes 2.
      if (newest < 0) newest = p;
    }
    text += padLeft(std::to_string(count), 7);
    // A row without any value shows the count 0 and nothing after it.
    if (newest >= 0) {
      text += "  " + padRight(formatFloat(values[akt.columnAt(newest)]), 13) +
              "  " + formatDate(akt.dateAt(newest));
    }
    text += "\n";
  }
  // An empty second text means no damage.
  if (missingRows == 0) return {text, ""};
  return {text,
          path + " ist beschädigt: " + std::to_string(missingRows) +
              (missingRows == 1 ? " Datensatz hat" : " Datensätze haben") +
              " keine ganze Zeile in der Datei."};
}

}  // namespace wtr
