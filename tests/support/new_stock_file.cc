#include "support/new_stock_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "conversion/left_behind.h"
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
  return readU32(akt, capacity * 8 + r * capacity * 4 + 4 * k);
}

int NewStockFile::nonzeroValues(int r) const {
  int nonzero = 0;
  for (int k = 0; k < dateCapacity(); ++k) nonzero += valueBits(r, k) != 0;
  return nonzero;
}

NewStockFile convertStockFile(const OldStockFile& old, const std::string& base,
                              int status) {
  MemoryFileSystem files;
  files.setFile(base + ".IDX", old.indexBytes());
  files.setFile(base + ".WTR", old.priceBytes());
  const auto tables = std::make_unique<StockFileTables>();
  OldIndexFindings findings;
  EXPECT_TRUE(readOldIndex(files, base + ".IDX", tables->old, findings).ok());
  std::unique_ptr<File> oldPrices;
  EXPECT_TRUE(files.openForReading(base + ".WTR", oldPrices).ok());
  MemoryNewFiles newFiles;
  ConversionProgress silent;
  ConversionStep failed = ConversionStep::kNone;
  EXPECT_TRUE(
      writeStockFile(*tables, base, *oldPrices, newFiles, silent, failed).ok());

  const LeftBehind left = leftBehind(*tables, findings.wholeRecords);
  EXPECT_EQ(left.missingRecords > 0 || !left.lackingPrices.empty(),
            status == 2);
  const NewStockFile result{newFiles.contents(NewFile::kIndex),
                            newFiles.contents(NewFile::kAkt)};
  files.setFile(base + ".NDX", result.ndx);
  files.setFile(base + ".AKT", result.akt);
  if (tables->depot.count() > 0) {
    files.setFile(base + ".DPT", newFiles.contents(NewFile::kDepot));
  }
  expectReference(files, base);
  return result;
}

}  // namespace wtr::testing
