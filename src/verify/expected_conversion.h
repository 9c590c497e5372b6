// What a conversion must have written, for wtrdump verify: the library's own
// conversion, run on the old files with the new files kept in memory, and
// notes on the data that the conversion cannot keep by its rules.

#ifndef WTR_VERIFY_EXPECTED_CONVERSION_H_
#define WTR_VERIFY_EXPECTED_CONVERSION_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/status.h"
#include "formats/date_key.h"
#include "formats/file_names.h"
#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "platform/file_system.h"

namespace wtr {

struct ExpectedStockFile {
  NdxHeader header;
  // Records 0 to recordCount - 1.
  std::vector<NdxRecord> records;
  // The AKT file.
  std::vector<std::uint8_t> akt;
  int capacity = 0;
  int dateCount = 0;
  // For each column, the position of its date in the table; -1 for columns
  // from the date count on.
  std::vector<int> positionOfColumn;
  // For every row that some record writes, the slot whose values the file
  // holds there (the last one written).
  std::map<int, int> rowOwner;
  // The depot file; empty when no stock is held (no depot file is written).
  std::vector<std::uint8_t> depot;
  int holdings = 0;

  // What the conversion could not keep by its rules, one line each.
  std::vector<std::string> notes;
  int stocks = 0;
  int listRecords = 0;
  // The price entries in use, as read from the old price file.
  int entriesRead = 0;
  // The prices that the new files hold for the stocks, counted per stock as
  // an export shows them: the places of its row with a value other than 0.0
  // and -0.0 (a row that stocks share counts for each).
  int pricesKept = 0;

  std::int64_t ndxSize() const;
  // The bits of float k of value row `row`.
  std::uint32_t valueAt(int row, int k) const;
  DateKey dateAt(int position) const;
};

// Converts the old files of `names` in memory. Fails, with the reason the
// converter would give, when the old index or the old price file cannot be
// read or the index is not accepted.
Status deriveExpected(FileSystem& files, const StockFileNames& names,
                      ExpectedStockFile& expected);

}  // namespace wtr

#endif  // WTR_VERIFY_EXPECTED_CONVERSION_H_
