// The conversion of one stock file: its old index read and accepted, then
// the steps of the index, price and depot conversions in their fixed order,
// from the old index in memory and the old price file to the new index, the
// AKT file and the depot file, written into new files that the caller
// provides: beside their targets on the disk for the converter
// (conversion_run.h), in memory for wtrdump verify and the report. It
// prints nothing.

#ifndef WTR_CONVERSION_STOCK_CONVERSION_H_
#define WTR_CONVERSION_STOCK_CONVERSION_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "conversion/failure.h"
#include "conversion/left_behind.h"
#include "conversion/stock_file_tables.h"
#include "formats/file_names.h"
#include "index/old_index.h"
#include "platform/file_system.h"
#include "platform/memory_file.h"
#include "prices/price_passes.h"

namespace wtr {

// Where the new files of a conversion go: the AKT file, the depot file and
// the new index.
class NewFiles {
 public:
  virtual ~NewFiles() = default;
  // Opens the new, empty file of `kind`; it stays owned here.
  virtual Status open(FileKind kind, File*& file) = 0;
  // Completes the file of `kind` once everything is written into it.
  virtual Status finish(FileKind kind) = 0;
};

// New files kept in memory: what wtrdump verify compares with the disk.
class MemoryNewFiles final : public NewFiles {
 public:
  Status open(FileKind kind, File*& file) override {
    file = &files_[kind];
    return Status();
  }
  Status finish(FileKind) override { return Status(); }

  // The bytes of the file of `kind`; empty for a file that was not written.
  const std::vector<std::uint8_t>& contents(FileKind kind) const {
    static const std::vector<std::uint8_t> kNone;
    const auto found = files_.find(kind);
    return found == files_.end() ? kNone : found->second.contents();
  }

 private:
  std::map<FileKind, MemoryFile> files_;
};

// What a conversion shows while it runs.
class ConversionProgress : public PassProgress {
 public:
  // Before the old index is read.
  virtual void indexLoading() {}
  // Once the old index is read and accepted.
  virtual void indexLoaded() {}
  // Once the AKT file is complete, before the depot file and the new index
  // are written.
  virtual void savingStarting() {}
};

// Converts the stock file whose old index `tables.old` holds, read and
// accepted, reading its old price file `oldPrices`, into `newFiles`: the
// AKT file, the depot file (only when some stock is held) and the new
// index, each completed once written. Fills the new index and the holdings
// in `tables` and completes the new header: its record count, date count
// and capacity, and the depot name (`baseName`, emptied when no stock is
// held). Stops at the first failure and returns it.
[[nodiscard]] std::optional<Failure> writeStockFile(
    StockFileTables& tables, const std::string& baseName, File& oldPrices,
    NewFiles& newFiles, ConversionProgress& progress);

// What became of a stock file's conversion.
struct StockFileOutcome {
  // What the checks of the old index found.
  OldIndexFindings index;
  // Where the conversion stopped; nothing after success.
  std::optional<Failure> failure;
  // Closing the old price file once it was read whole.
  Status oldPricesClosed;
  // After success: what the conversion's rules left behind.
  LeftBehind left;
};

// Reads the old index of `names` into `tables` and converts the stock file
// into `newFiles` (writeStockFile).
StockFileOutcome convertStockFile(FileSystem& files,
                                  const StockFileNames& names,
                                  StockFileTables& tables, NewFiles& newFiles,
                                  ConversionProgress& progress);

}  // namespace wtr

#endif  // WTR_CONVERSION_STOCK_CONVERSION_H_
