// One run of the converter on the disk, from WTR.CFG to the last new file
// put in place, and its one outcome. It prints nothing: the driver shows
// the progress as it comes and turns the outcome into the converter's
// messages and exit status.
//
// The run: WTR.CFG is converted first, and whatever becomes of it, the run
// goes on; then the base name is formed from the argument and checked, the
// old index read and accepted, and the stock file converted into new files
// beside their targets (stock_conversion.h). Once all of them are complete
// they are put in place together: the AKT file, the depot file, the new
// index; each file they replace is kept under a backup's name of its own,
// each file they would not change is left as it is (replacement.h). After
// a failure every target of the stock file is as it was.

#ifndef WTR_CONVERSION_CONVERSION_RUN_H_
#define WTR_CONVERSION_CONVERSION_RUN_H_

#include <string>
#include <vector>

#include "base/status.h"
#include "config/config_file.h"
#include "conversion/stock_conversion.h"
#include "formats/file_names.h"
#include "platform/file_system.h"
#include "replacement/replacement.h"

namespace wtr {

// Every table and image of one run.
struct RunTables {
  ConfigImages config;
  StockFileTables stock;
};

// What the conversion of WTR.CFG found and did, and why it failed, if it
// did (for a missing file: not found).
struct ConfigStep {
  ConfigConversion done;
  Status status;

  // Whether a WTR.CFG of the old layout could not be converted.
  bool failed() const {
    return done.layout == ConfigConversion::Layout::kOld && !status.ok();
  }
};

// What a run shows while it goes.
class RunProgress : public ConversionProgress {
 public:
  // Once WTR.CFG is dealt with, before the stock file's names are formed.
  virtual void configDone(const ConfigStep&) {}
  // Once the names are formed and accepted, before the old index is read.
  virtual void stockFileStarting(const StockFileNames&) {}
};

struct ConversionRun {
  // How the run ended.
  enum class Ending {
    kSucceeded,
    // Converted, but the old files lacked data (the old index records, or
    // prices of the old price file), or WTR.CFG of the old layout could not
    // be converted.
    kWithWarnings,
    kAborted,
  };

  ConfigStep config;
  // The files of the stock file, formed from the argument.
  StockFileNames names;
  // The conversion, and where it stopped, if it did.
  StockFileOutcome stockFile;
  // What the commit did with each file: put in place, kept under a
  // backup's name, or left as it was.
  std::vector<ReplacedFile> replaced;
  // The files the commit made and could not remove again.
  std::vector<LeftFile> leftovers;
  // Whether the folder could be forced to disk after the renames.
  Status folderSynced;
  // When the old index is not there: whether the new index and the AKT file
  // are, as in a folder whose stock file was converted already.
  bool newFilesInstead = false;
  Ending ending = Ending::kAborted;

  const std::optional<Failure>& failure() const { return stockFile.failure; }
};

// Converts WTR.CFG and the stock file named by `argument` on `files`, with
// every table in `tables`.
ConversionRun convertOnDisk(FileSystem& files, const std::string& argument,
                            RunTables& tables, RunProgress& progress);

}  // namespace wtr

#endif  // WTR_CONVERSION_CONVERSION_RUN_H_
