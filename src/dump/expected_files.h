// What a conversion must have written, derived from the old files alone by
// the conversion's rules, for wtrdump verify. None of the conversion's own
// steps is used: the date table is built by collecting and sorting, each row
// by placing the prices of its stock, and every record and header from the
// layouts.
//
// The rules the derivation follows: a stock uses min(priceCount, whole
// entries its block delivers) entries, none for a count of 0 or below; the
// date table keeps the first 2000 distinct dates (by day number) in the order
// the first pass meets them, stock by stock, and the prices of later new
// dates are dropped; the capacity is 500 below 400 dates, 1000 below 800,
// 2000 otherwise; the last entry for a date wins in a row, and valueCount
// counts every store into a place that held 0.0 or -0.0; two stocks of one
// block share a row, which holds the later stock's values; a list record's
// row is its slot unless a stock or an earlier list record has that row,
// then the first free row above.

#ifndef WTR_DUMP_EXPECTED_FILES_H_
#define WTR_DUMP_EXPECTED_FILES_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "depot/depot_file.h"
#include "formats/date_key.h"
#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "index/old_index.h"
#include "platform/file_system.h"

namespace wtr {

struct ExpectedStockFile {
  NdxHeader header;
  // Records 0 to recordCount - 1.
  std::vector<NdxRecord> records;

  int capacity = 0;
  int dateCount = 0;
  // The date table as the AKT file holds it: capacity entries of 8 bytes.
  std::vector<std::uint8_t> dateTable;
  // For each column, the position of its date in the table; -1 for columns
  // from the date count on.
  std::vector<int> positionOfColumn;

  // For every row that some record writes, the slot whose values the file
  // holds there (the last one written).
  std::map<int, int> rowOwner;
  // For every slot, its values (capacity float bits); empty for slot 1.
  std::vector<std::vector<std::uint32_t>> values;
  int highestRow = 0;

  // The depot file; empty when no stock is held (no depot file is written).
  std::vector<std::uint8_t> depot;
  int holdings = 0;

  // What the conversion could not keep by its rules, one line each.
  std::vector<std::string> notes;
  int stocks = 0;
  int listRecords = 0;
  // Price entries in use whose value the files must hold.
  int checkedPrices = 0;

  std::int64_t ndxSize() const;
  std::int64_t aktSize() const;
};

// Derives what the conversion of `old` and its old price file `oldPrices`
// (named `pricesPath` in messages; the new files `baseName`.*) must have
// written. Fails (DumpFailure) when the old price file cannot be read.
ExpectedStockFile deriveExpected(const OldIndex& old, File& oldPrices,
                                 const std::string& pricesPath,
                                 const std::string& baseName);

}  // namespace wtr

#endif  // WTR_DUMP_EXPECTED_FILES_H_
