/*
 * Exports a converted stock file as CSV, with one column per stock and one line per date. The
 * index is read first, because its header is needed to open the price file and its records say
 * which row belongs to which stock. All rows are then loaded into memory, since the file is
 * organised by stock while the output runs by date. A stock without a row costs a warning and
 * status 1 but not the export; a DumpFailure ends it.
 */
#include "dump/csv_export.h"

#include <cstdio>
#include <vector>

#include "driver/conversion.h"
#include "dump/dump_failure.h"
#include "dump/formatting.h"
#include "dump/new_files.h"

namespace wtr {
namespace {

std::string rawDate(DateKey date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return buffer;
}

std::string valueCell(std::uint32_t bits, const CsvOptions& options) {
  // The mask drops the sign bit, so 0x80000000, negative zero, counts as zero too. Both give an
  // empty cell instead of a price of 0.
  if ((bits & 0x7FFFFFFF) == 0) return "";
  std::string text = formatFloat(bits);
  if (options.decimalComma) {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  // Quoting comes after the point has become a comma: with a comma as separator, 122,14 has to be
  // quoted or it would split into two cells.
  return csvField(text, options.separator);
}

}  // namespace

std::string csvField(const std::string& cell, char separator) {
  if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) ==
      std::string::npos) {
    return cell;
  }
  // A quote inside the cell is doubled, so A"B becomes "A""B" with the outer quotes.
  std::string quoted = "\"";
  for (const char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

int exportCsv(FileSystem& files, const std::string& base,
              const CsvOptions& options, Console& out, Console& err) {
  const std::string baseName = makeBaseName(base);
  const std::string indexPath = baseName + ".NDX";
  const std::string aktPath = baseName + ".AKT";
  try {
    const std::unique_ptr<ListedNewIndex> listed =
        readListedNewIndex(files, indexPath);
    const NewIndex& index = listed->index;
    AktReader akt(files, aktPath, index.header, indexPath);

    // Slots 0 and 1 are not exported. `rows` starts at the first exported slot, so slot 5 is found
    // in rows[3].
    const int first = 2;
    const int end = index.header.recordCount();
    std::vector<std::vector<std::uint32_t>> rows(end - first);
    int status = 0;
    for (int s = first; s < end; ++s) {
      const NdxRecord& record = index.slots[s];
      // The loop over the dates indexes each row by column without looking at this result, so it
      // relies on readRow giving the vector its full width even when it returns false.
      if (!akt.readRow(record.row(), rows[s - first])) {
        err.print("Warnung: Datensatz " + std::to_string(s) + " (" +
                  fieldText(record.name()) + ") hat keine Zeile " +
                  std::to_string(record.row()) + " in " + aktPath +
                  "; seine Zellen bleiben leer.\n");
        status = 1;
      }
    }

    std::string line = "Datum";
    for (int s = first; s < end; ++s) {
      line += options.separator;
      line += csvField(fieldText(index.slots[s].name()), options.separator);
    }
    out.print(line + "\r\n");
    // Runs from the last position down to 0. columnAt translates a position into the cell index
    // shared by all rows, so the two must not be mixed up. With no dates only the heading line is
    // written.
    for (int p = akt.count() - 1; p >= 0; --p) {
      line = rawDate(akt.dateAt(p));
      const int column = akt.columnAt(p);
      for (const std::vector<std::uint32_t>& row : rows) {
        line += options.separator;
        line += valueCell(row[column], options);
      }
      out.print(line + "\r\n");
    }
    return status;
  } catch (const DumpFailure& failure) {
    err.print("Fehler: " + failure.message + "\n");
    return 1;
  }
}

}  // namespace wtr
