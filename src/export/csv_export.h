// wtrdump csv: the converted price history as CSV, one line per date and
// one column per stock or list record.

#ifndef WTR_EXPORT_CSV_EXPORT_H_
#define WTR_EXPORT_CSV_EXPORT_H_

#include <string>
#include <vector>

#include "base/status.h"
#include "platform/file_system.h"

namespace wtr {

struct CsvOptions {
  char separator = ',';
  // Writes "120,5" instead of "120.5".
  bool decimalComma = false;
  // Starts with the byte order mark of UTF-8, by which a spreadsheet opened
  // with a double click knows the encoding.
  bool byteOrderMark = false;

  // The form that a German spreadsheet opens by double click: ';',
  // decimal comma, byte order mark.
  static CsvOptions forExcel() { return {';', true, true}; }
};

// What exportCsv gives.
struct CsvExport {
  // The CSV text.
  std::string text;
  // The AKT file read.
  std::string akt;
  // A record whose row does not lie wholly in the AKT file: its cells are
  // empty.
  struct MissingRow {
    int slot = 0;
    std::string name;
    int row = 0;
  };
  std::vector<MissingRow> missingRows;
};

// The price history of <base>.NDX and <base>.AKT (the last component of
// `base` upper-cased, as the converter names the files) as CSV (RFC 4180,
// UTF-8, CRLF): a header line with "Datum" and the name of every record in
// the slots 2 to recordCount - 1, then one line per date of the date table,
// oldest first: the raw date as YYYY-MM-DD, then per record the float at the
// date's column as the shortest decimal that reads back to it, or an empty
// cell where the row holds 0.0 (or -0.0). A name that a spreadsheet would
// take for a formula is written as text (textCell). Fails, with wtrdump's
// reason and nothing exported, when a file cannot be read or is damaged.
Status exportCsv(FileSystem& files, const std::string& base,
                 const CsvOptions& options, CsvExport& result);

// `cell` as a CSV field: in double quotes, with its quotes doubled, when it
// holds the separator, a double quote, CR or LF; as it stands otherwise.
std::string csvField(const std::string& cell, char separator);

// A text from the files as a CSV field that a spreadsheet shows as text: a
// text that begins with =, +, -, @, a tab or a carriage return, which a
// spreadsheet would run as a formula, gets a leading ' (the usual guard).
std::string textCell(const std::string& text, char separator);

}  // namespace wtr

#endif  // WTR_EXPORT_CSV_EXPORT_H_
