/*
 * Builds the whole CSV of one stock file in memory. exportCsv reads the index first, because its
 * header is needed to open the AKT file, then loads a row of float bits per record, and writes
 * text only once all reads have succeeded. Names go through textCell and prices through valueCell;
 * both end in csvField, which alone decides on quotes.
 */
#include "export/csv_export.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "formats/akt_file.h"
#include "formats/file_names.h"
#include "formats/value_text.h"
#include "reading/new_files.h"

namespace wtr {
namespace {

// Pads the fields without asking whether the day exists, unlike formatDate: 1991/2/29 gives
// 1991-02-29, the zero date 0000-00-00.
std::string rawDate(DateKey date) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return buffer;
}

std::string valueCell(std::uint32_t bits, const CsvOptions& options) {
  if (isNoValue(bits)) return "";
  std::string text = formatFloat(bits);
  // The comma must be in place before csvField looks at the text: with ',' as separator, 9.75
  // becomes 9,75 and then needs its quotes.
  if (options.decimalComma) {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  return csvField(text, options.separator);
}

// The heading of the column of the record in slot `slot`: its name, or for
// a stock without one "Aktie N", as every tool names it.
std::string columnName(const NdxRecord& record, int slot) {
  std::string name = fieldText(record.name());
  if (name.empty() && record.kind() == NdxRecord::kStockKind) {
    name = "Aktie " + std::to_string(stockNumberOfSlot(slot));
  }
  return name;
}

}  // namespace

std::string textCell(const std::string& text, char separator) {
  const bool formula =
      !text.empty() &&
      std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  return csvField(formula ? "'" + text : text, separator);
}

std::string csvField(const std::string& cell, char separator) {
  if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) ==
      std::string::npos) {
    return cell;
  }
  std::string quoted = "\"";
  for (const char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

Status exportCsv(FileSystem& files, const std::string& base,
                 const CsvOptions& options, CsvExport& result) {
  const StockFileNames names(makeBaseName(base));
  result = CsvExport();
  result.akt = names.akt;
  const auto listed = std::make_unique<ListedNewIndex>();
  AktReader akt;
  Status failure = readListedNewIndex(files, names.newIndex, *listed);
  const NewIndex& index = listed->index;
  if (failure.ok()) {
    failure = openAktFile(files, names.akt, index.header, names.newIndex, akt);
  }

  const int first = kReservedSlots;
  const int end = index.header.recordCount();
  // Without a successful read the record count must not size anything: a negative difference would
  // turn into a huge length.
  std::vector<std::vector<std::uint32_t>> rows(failure.ok() ? end - first : 0);
  for (int s = first; failure.ok() && s < end; ++s) {
    const NdxRecord& record = index.slots[s];
    bool whole = false;
    failure = readAktRow(akt, names.akt, record.row(), rows[s - first], whole);
    // An incomplete row is reported, not fatal. The output loop still indexes it unchecked, so it
    // needs its full length, with zeros giving empty cells.
    if (failure.ok() && !whole) {
      result.missingRows.push_back({s, fieldText(record.name()), record.row()});
    }
  }
  if (!failure.ok()) {
    // Records noted before a later row failed must not survive in a failed result.
    result.missingRows.clear();
    return failure;
  }

  // The byte order mark of UTF-8.
  std::string line = options.byteOrderMark ? "\xEF\xBB\xBF"
                                             "Datum"
                                           : "Datum";
  for (int s = first; s < end; ++s) {
    line += options.separator;
    line += textCell(columnName(index.slots[s], s), options.separator);
  }
  result.text = line + "\r\n";
  for (int p = akt.count() - 1; p >= 0; --p) {
    line = rawDate(akt.dateAt(p));
    // Position p orders the dates; the column locates the date's float in every row, and the two
    // can differ.
    const int column = akt.columnAt(p);
    for (const std::vector<std::uint32_t>& row : rows) {
      line += options.separator;
      line += valueCell(row[column], options);
    }
    result.text += line + "\r\n";
  }
  return Status();
}

}  // namespace wtr
