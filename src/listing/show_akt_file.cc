// The listing of an AKT file <base>.AKT, read through its new index.

#include <memory>
#include <string>
#include <vector>

#include "formats/akt_file.h"
#include "formats/calendar.h"
#include "formats/file_names.h"
#include "formats/value_text.h"
#include "listing/columns.h"
#include "listing/show_kinds.h"
#include "reading/new_files.h"
#include "reading/reasons.h"

namespace wtr {

// The index comes first, because the AKT file is opened with its header and each record's row
// number stands in the index. The text grows in a local string and is handed over at the end, so a
// failure on the way leaves the listing untouched.
Status listAktFile(FileSystem& files, const std::string& path,
                   const std::string& indexPath, Listing& listing) {
  const auto listed = std::make_unique<ListedNewIndex>();
  Status status = readListedNewIndex(files, indexPath, *listed);
  if (!status.ok()) return status;
  const NewIndex& index = listed->index;
  AktReader akt;
  status = openAktFile(files, path, index.header, indexPath, akt);
  if (!status.ok()) return status;

  std::string text =
      path + ": neue Kursdatei, " + std::to_string(akt.size()) + " Bytes\n";
  text += labelLine("Daten",
                    std::to_string(akt.count()) + " (laut " + indexPath + ")");
  text += labelLine("Kapazität", std::to_string(akt.capacity()));
  text += "\n Pos  Datum       Spalte  Abstand\n";
  for (int p = 0; p < akt.count(); ++p) {
    text += padLeft(std::to_string(p), 4) + "  " +
            padRight(formatDate(akt.dateAt(p)), 10) +
            padLeft(std::to_string(akt.columnAt(p)), 8) +
            padLeft(std::to_string(akt.gapAt(p)), 9) + "\n";
  }

  text +=
      "\n Datensatz  Art        Name             Zeile  Werte  Neuester Wert"
      "  am\n";
  std::vector<std::uint32_t> values;
  int missingRows = 0;
  for (int s = kReservedSlots; s < index.header.recordCount(); ++s) {
    const NdxRecord& record = index.slots[s];
    text += padLeft(std::to_string(s), 10) + "  " +
            padRight(recordKind(record.kind(), s), 9) + "  " +
            padRight(fieldText(record.name()), 15) +
            padLeft(std::to_string(record.row()), 7);
    bool whole = false;
    status = readAktRow(akt, path, record.row(), values, whole);
    if (!status.ok()) return status;
    // A read error has already ended the listing; a row that the file does not hold whole merely
    // marks its record and is counted, and the loop goes on without looking at `values`.
    if (!whole) {
      text += "  fehlt in der Datei\n";
      ++missingRows;
      continue;
    }
    int count = 0;
    int newest = -1;  // the position of the newest date with a value
    for (int p = 0; p < akt.count(); ++p) {
      // The values of a row lie by column, the dates by position, so columnAt has to translate: if
      // position 0 has column 5, the value for the first date is values[5].
      if (isNoValue(values[akt.columnAt(p)])) continue;
      ++count;
      // The positions run from the newest date to the oldest, so the first value met is the newest
      // one and later hits must not replace it.
      if (newest < 0) newest = p;
    }
    text += padLeft(std::to_string(count), 7);
    // Without any value `newest` is still -1, and the line ends after the count 0.
    if (newest >= 0) {
      text += "  " + padRight(formatFloat(values[akt.columnAt(newest)]), 13) +
              "  " + formatDate(akt.dateAt(newest));
    }
    text += "\n";
  }
  listing.text = std::move(text);
  // Missing rows go into the damage and not into the status, so the text is kept and shown.
  if (missingRows > 0) {
    listing.damage = reasons::rowsMissing(path, missingRows);
  }
  return Status();
}

}  // namespace wtr
