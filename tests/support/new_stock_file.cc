#include "support/new_stock_file.h"

#include <gtest/gtest.h>

#include "support/conversion_runner.h"
#include "support/files.h"

namespace wtr::testing {

NewStockFile NewStockFile::readFrom(const std::string& folder,
                                    const std::string& base) {
  return {readFile(folder + "/" + base + ".NDX"),
          readFile(folder + "/" + base + ".AKT")};
}

ByteVector NewStockFile::valueRow(int r) const {
  const std::size_t capacity = dateCapacity();
  return slice(akt, capacity * 8 + r * capacity * 4, capacity * 4);
}

std::uint32_t NewStockFile::valueBits(int r, int k) const {
  const std::size_t capacity = dateCapacity();
  return readU32(akt, capacity * 8 + r * capacity * 4 + 4 * k);
}

int NewStockFile::nonzeroValues(int r) const {
  int nonzero = 0;
  for (int k = 0; k < dateCapacity(); ++k) nonzero += valueBits(r, k) != 0;
  return nonzero;
}

NewStockFile convertStockFile(const OldStockFile& old, const std::string& base,
                              int status) {
  TempDir dir;
  old.writeTo(dir.path(), base);
  const RunOutcome outcome = convertIn(dir.path(), {base});
  EXPECT_EQ(outcome.status, status) << outcome.console;
  return NewStockFile::readFrom(dir.path(), base);
}

}  // namespace wtr::testing
