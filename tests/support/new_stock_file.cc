/*
 * Runs a stock file conversion wholly in memory and reads fields out of the two files that result.
 * convertStockFile puts the old files into a MemoryFileSystem, converts them into MemoryNewFiles,
 * then sets the new files beside the old ones so that expectReference can judge them together. The
 * row readers take the row width from ndx but the values from akt, so both must stem from the same
 * run.
 */
#include "support/new_stock_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "conversion/stock_conversion.h"
#include "support/conversion_runner.h"
#include "support/files.h"
#include "support/memory_file_system.h"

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
  // With a capacity of 500 the date table takes 4000 bytes and a row 2000, so float 3 of row 2 is
  // at 4000 + 4000 + 12 = 8012.
  return readU32(akt, capacity * 8 + r * capacity * 4 + 4 * k);
}

int NewStockFile::nonzeroValues(int r) const {
  int nonzero = 0;
  // Compares bits, not numbers, so -0.0 counts as nonzero.
  for (int k = 0; k < dateCapacity(); ++k) nonzero += valueBits(r, k) != 0;
  return nonzero;
}

NewStockFile convertStockFile(const OldStockFile& old, const std::string& base,
                              int status) {
  MemoryFileSystem files;
  files.setFile(base + ".IDX", old.indexBytes());
  files.setFile(base + ".WTR", old.priceBytes());
  const auto tables = std::make_unique<StockFileTables>();
  MemoryNewFiles newFiles;
  ConversionProgress silent;
  const StockFileOutcome outcome = wtr::convertStockFile(
      files, StockFileNames(base), *tables, newFiles, silent);
  EXPECT_FALSE(outcome.failure);

  const LeftBehind& left = outcome.left;
  EXPECT_EQ(left.missingRecords > 0 || !left.lackingPrices.empty(),
            status == 2);
  const NewStockFile result{newFiles.contents(FileKind::kNewIndex),
                            newFiles.contents(FileKind::kAkt)};
  files.setFile(base + ".NDX", result.ndx);
  files.setFile(base + ".AKT", result.akt);
  if (tables->depot.count() > 0) {
    files.setFile(base + ".DPT", newFiles.contents(FileKind::kDepot));
  }
  expectReference(files, base);
  return result;
}

}  // namespace wtr::testing
