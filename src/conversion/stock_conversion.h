// The conversion of one stock file: the steps of the index, price and depot
// conversions in their fixed order, from the old index in memory and the
// old price file to the new index, the AKT file and the depot file. It
// prints nothing: the converter runs it on the disk and turns its outcome
// into messages, wtrdump verify runs it into memory and compares the
// result with what the disk holds.

#ifndef WTR_CONVERSION_STOCK_CONVERSION_H_
#define WTR_CONVERSION_STOCK_CONVERSION_H_

#include <string>
#include <vector>

#include "base/status.h"
#include "depot/depot_file.h"
#include "formats/file_names.h"
#include "index/new_index.h"
#include "index/old_index.h"
#include "platform/file_system.h"
#include "platform/memory_file.h"
#include "prices/price_history.h"
#include "prices/price_passes.h"
#include "replacement/replacement.h"

namespace wtr {

// Every table of one stock file's conversion, reserved once, zero-filled
// where that matters (every field that no step sets is 0 in the output),
// and kept to the end.
struct StockFileTables {
  OldIndex old;
  NewIndex index;
  Depot depot;
  PriceHistory prices;
  // The list records made after the stocks.
  int listRecords = 0;
};

// The new files of a stock file, in the order they are put in place.
enum class NewFile { kAkt, kDepot, kIndex };

// Where the new files of a conversion go.
class NewFiles {
 public:
  virtual ~NewFiles() = default;
  // Opens the new, empty file `which`; it stays owned here.
  virtual Status open(NewFile which, File*& file) = 0;
  // Completes the file `which` once everything is written into it.
  virtual Status finish(NewFile which) = 0;
};

// New files kept in memory: what wtrdump verify compares with the disk.
class MemoryNewFiles final : public NewFiles {
 public:
  Status open(NewFile which, File*& file) override {
    file = &files_[static_cast<int>(which)];
    return Status();
  }
  Status finish(NewFile) override { return Status(); }

  // The bytes of `which`; empty for a file that was not written.
  const std::vector<std::uint8_t>& contents(NewFile which) const {
    return files_[static_cast<int>(which)].contents();
  }

 private:
  MemoryFile files_[3];
};

// What a conversion shows while it runs.
class ConversionProgress : public PassProgress {
 public:
  // Once the AKT file is complete, before the depot file and the new index
  // are written.
  virtual void savingStarting() {}
};

// The step of a conversion that failed; each concerns one file.
enum class ConversionStep {
  kNone,
  // The old price file cannot be opened or read.
  kReadOldPrices,
  // The AKT file cannot be created.
  kCreateAkt,
  // A value row cannot be written, or the AKT file not put in place.
  kWriteRow,
  // The date table cannot be written, or the AKT file not completed.
  kWriteDateTable,
  // The depot file cannot be created, written, completed or put in place.
  kWriteDepot,
  // The new index cannot be created, written, completed or put in place.
  kWriteIndex,
};

// The file of `names` that `step` concerns.
const std::string& fileOfStep(ConversionStep step, const StockFileNames& names);

// Converts the stock file whose old index `tables.old` holds, read and
// accepted, reading its old price file `oldPrices`, into `newFiles`: the
// AKT file, the depot file (only when some stock is held) and the new
// index, each completed once written. Fills the new index and the holdings
// in `tables` and completes the new header: its record count, date count
// and capacity, and the depot name (`baseName`, emptied when no stock is
// held). Stops at the first failure; `failed` names its step.
Status writeStockFile(StockFileTables& tables, const std::string& baseName,
                      File& oldPrices, NewFiles& newFiles,
                      ConversionProgress& progress, ConversionStep& failed);

// What a conversion on the disk did.
struct StockFileOutcome {
  // The step that failed, and why; kNone after success.
  ConversionStep failed = ConversionStep::kNone;
  Status status;
  // Closing the old price file once it was read whole.
  Status oldPricesClosed;
  // What became of each file the commit dealt with: put in place, kept
  // under a backup's name, or left as it was.
  std::vector<ReplacedFile> replaced;
  // The files the commit made and could not remove again.
  std::vector<LeftFile> leftovers;
  // Whether the folder could be forced to disk after the renames.
  Status folderSynced;

  bool ok() const { return failed == ConversionStep::kNone; }
};

// The conversion of the stock file of `names` on the disk: writes the new
// files beside their targets and puts them in place together (AKT, depot,
// new index), keeping each file they replace. After a failure every target
// is as it was and no new file is left.
StockFileOutcome convertStockFile(FileSystem& files,
                                  const StockFileNames& names,
                                  StockFileTables& tables,
                                  ConversionProgress& progress);

}  // namespace wtr

#endif  // WTR_CONVERSION_STOCK_CONVERSION_H_
