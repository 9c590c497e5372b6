// The new index and AKT file of a finished run, read back, with the fields
// that tests look at, by the offsets of the new formats written out as
// numbers.

#ifndef WTR_TESTS_SUPPORT_NEW_STOCK_FILE_H_
#define WTR_TESTS_SUPPORT_NEW_STOCK_FILE_H_

#include <cstdint>
#include <string>

#include "support/byte_image.h"
#include "support/old_stock_file.h"

namespace wtr::testing {

// Where stock i's record starts in a new index: the header is 596 bytes, a
// record 250, and stock i is record i + 2.
constexpr std::size_t stockRecordAt(std::size_t i) {
  return 596 + 250 * (i + 2);
}

struct NewStockFile {
  // Reads <base>.NDX and <base>.AKT from `folder`.
  static NewStockFile readFrom(const std::string& folder,
                               const std::string& base);

  int recordCount() const { return readI16(ndx, 2); }
  int dateCount() const { return readI16(ndx, 4); }
  int dateCapacity() const { return readI16(ndx, 6); }

  // Record s of the new index, 250 bytes.
  ByteVector record(int s) const { return slice(ndx, 596 + 250 * s, 250); }
  int valueCount(int s) const { return readI16(ndx, 596 + 250 * s + 38); }
  int row(int s) const { return readI16(ndx, 596 + 250 * s + 40); }
  int listRecord(int s) const { return readI16(ndx, 596 + 250 * s + 42); }

  // Entry p of the date table, 8 bytes.
  ByteVector dateEntry(int p) const { return slice(akt, 8 * p, 8); }
  int column(int p) const { return readI16(akt, 8 * p + 4); }
  int gap(int p) const { return readI16(akt, 8 * p + 6); }

  // Value row r, dateCapacity() floats, as it stands in the AKT file.
  ByteVector valueRow(int r) const;
  // The bits of float k of value row r.
  std::uint32_t valueBits(int r, int k) const;
  // The number of floats of value row r whose bits are not all zero.
  int nonzeroValues(int r) const;

  ByteVector ndx;
  ByteVector akt;
};

// Converts `old` in memory with the library's conversion of a stock file
// (no console, no disk) and returns the new files. The result must be what
// the reference computes, byte for byte, and the old files must lack data
// exactly when `status` is 2 (the converter's status for them), or the test
// fails.
NewStockFile convertStockFile(const OldStockFile& old,
                              const std::string& base = "KURS", int status = 0);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_NEW_STOCK_FILE_H_
