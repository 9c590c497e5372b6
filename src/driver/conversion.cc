#include "driver/conversion.h"

#include <memory>
#include <new>

#include "config/config_file.h"
#include "conversion/stock_conversion.h"
#include "depot/depot_file.h"
#include "driver/messages.h"
#include "formats/cp437.h"
#include "formats/file_names.h"
#include "formats/text.h"
#include "index/new_index.h"
#include "index/old_index.h"

namespace wtr {
namespace {

// Every table and image of one run.
struct RunTables {
  ConfigImages config;
  StockFileTables stock;
};

// Each stock's name on the progress line of each pass.
class ConsoleProgress final : public PassProgress {
 public:
  explicit ConsoleProgress(Console& console) : console_(console) {}

  void passesStarting() override {
    console_.print(messages::kPassesStarting);
  }
  void stockStarting(const IdxStock& stock) override {
    console_.print(messages::progressLine(cp437ToUtf8(textOf(stock.name())),
                                          console_.isTerminal()));
  }
  void firstPassDone() override { console_.print(messages::kFirstPassDone); }

 private:
  Console& console_;
};

class Run {
 public:
  Run(FileSystem& files, Console& console, RunTables& tables)
      : files_(files), console_(console), tables_(tables) {}

  int convert(const std::string& argument) {
    convertConfig();

    const std::string baseName = makeBaseName(argument);
    if (baseName.size() > kMaxBaseNameLength) {
      return abort(messages::kNameTooLong);
    }
    const StockFileNames names(baseName);
    console_.print(messages::announcement(names));

    console_.print(messages::kLoadingIndex);
    const OldIndexRead read =
        readOldIndex(files_, names.oldIndex, tables_.stock.old);
    if (read.outcome == OldIndexRead::Outcome::kWrongVersion) {
      console_.print(messages::kWrongVersion);
    } else if (read.outcome == OldIndexRead::Outcome::kDamaged) {
      console_.print(messages::kDamagedIndex);
    }
    if (!read.ok()) return abort(messages::cannotRead(names.oldIndex));
    console_.print(messages::kIndexLoaded);

    return convertStockFile(names);
  }

  int abort(std::string_view message) {
    console_.print(message);
    console_.print(messages::kAborted);
    return 1;
  }

 private:
  // The configuration comes first and never stops the run.
  void convertConfig() {
    using Outcome = ConfigResult::Outcome;
    switch (wtr::convertConfig(files_, tables_.config).outcome) {
      case Outcome::kAbsent:
        break;
      case Outcome::kNotOld:
        console_.print(messages::kConfigDone);
        break;
      case Outcome::kConverted:
        console_.print(messages::kConfigConverting);
        console_.print(messages::kConfigDone);
        break;
      case Outcome::kNotWritten:
        console_.print(messages::kConfigConverting);
        console_.print(messages::kConfigFailed);
        break;
    }
  }

  int convertStockFile(const StockFileNames& names) {
    StockFileTables& stock = tables_.stock;
    // The old price file is only ever read, so a write-protected one
    // converts.
    std::unique_ptr<File> oldPrices;
    if (!files_.openForReading(names.oldPrices, oldPrices).ok()) {
      return abort(messages::cannotRead(names.oldPrices));
    }
    std::unique_ptr<File> akt;
    if (!files_.create(names.akt, akt).ok()) {
      return abort(messages::cannotWrite(names.akt));
    }

    ConsoleProgress progress(console_);
    const PriceResult result =
        wtr::convertStockFile(stock, names.base, *oldPrices, *akt, progress);
    switch (result.failure) {
      case PriceFailure::kNone:
        break;
      case PriceFailure::kOldPricesUnreadable:
        return abort(messages::cannotRead(names.oldPrices));
      case PriceFailure::kRowNotWritten:
        return abort(messages::rowNotSaved(names.base));
      case PriceFailure::kDateTableNotWritten:
        return abort(messages::dateTableNotSaved(names.base));
    }
    // A failed close can mean that the date table is lost.
    if (!akt->close().ok()) {
      return abort(messages::dateTableNotSaved(names.base));
    }
    (void)oldPrices->close();
    console_.print(messages::kConverted);

    console_.print(messages::kSaving);
    // Without holdings no depot file is written, and one left from an
    // earlier run stays as it is.
    if (stock.depot.count() > 0) {
      std::unique_ptr<File> depot;
      Status status = files_.create(names.depot, depot);
      if (status.ok()) status = writeDepotFile(*depot, stock.depot);
      if (status.ok()) status = depot->close();
      if (!status.ok()) return abort(messages::cannotWrite(names.depot));
    }
    std::unique_ptr<File> index;
    Status status = files_.create(names.newIndex, index);
    if (status.ok()) status = writeNewIndex(*index, stock.index);
    if (status.ok()) status = index->close();
    if (!status.ok()) return abort(messages::cannotSaveIndex(names.newIndex));

    console_.print(messages::kSucceeded);
    return 0;
  }

  FileSystem& files_;
  Console& console_;
  RunTables& tables_;
};

}  // namespace

int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& console) {
  console.print(messages::banner());
  try {
    if (args.empty()) {
      console.print(messages::kUsage);
      console.print(messages::kAborted);
      return 1;
    }
    // Every member zero-fills itself where that is needed; the buffers that
    // are always written before they are read are left as they come.
    const std::unique_ptr<RunTables> tables(new RunTables);
    Run run(files, console, *tables);
    return run.convert(args[0]);
  } catch (const std::bad_alloc&) {
    // Memory ran out, reserving the tables or later: the run ends with the
    // message of the tables, not with a crash.
    console.print(messages::kOutOfMemory);
    console.print(messages::kAborted);
    return 1;
  }
}

}  // namespace wtr
