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
#include "platform/replacement.h"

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

  void passesStarting() override { console_.print(messages::kPassesStarting); }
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
  Run(FileSystem& files, Console& out, Console& errors, RunTables& tables)
      : files_(files), out_(out), errors_(errors), tables_(tables) {}

  int convert(const std::string& argument) {
    convertConfig();

    const std::string baseName = makeBaseName(argument);
    if (baseName.size() > kMaxBaseNameLength) {
      return abort(messages::kNameTooLong);
    }
    const StockFileNames names(baseName);
    out_.print(messages::announcement(names));

    out_.print(messages::kLoadingIndex);
    const OldIndexRead read =
        readOldIndex(files_, names.oldIndex, tables_.stock.old);
    if (read.outcome == OldIndexRead::Outcome::kUnreadable) {
      explain(names.oldIndex, read.cause);
    } else if (read.outcome == OldIndexRead::Outcome::kWrongVersion) {
      out_.print(messages::kWrongVersion);
    } else if (read.outcome == OldIndexRead::Outcome::kDamaged) {
      out_.print(messages::kDamagedIndex);
    }
    if (!read.ok()) return abort(messages::cannotRead(names.oldIndex));
    out_.print(messages::kIndexLoaded);

    return convertStockFile(names, read.wholeRecords);
  }

 private:
  int abort(std::string_view message) {
    out_.print(message);
    out_.print(messages::kAborted);
    return 1;
  }

  // The system's reason for a failed operation on `file`.
  void explain(std::string_view file, const Status& cause) {
    if (!cause.ok()) errors_.print(messages::fileFailed(file, cause.reason()));
  }

  // The configuration comes first and never stops the run.
  void convertConfig() {
    using Outcome = ConfigResult::Outcome;
    const ConfigResult result = wtr::convertConfig(files_, tables_.config);
    switch (result.outcome) {
      case Outcome::kMissing:
        errors_.print(messages::configLeftAlone("nicht vorhanden"));
        break;
      case Outcome::kUnreadable:
        errors_.print(messages::configLeftAlone(result.cause.reason()));
        break;
      case Outcome::kTooShort:
        errors_.print(messages::configLeftAlone(
            std::to_string(result.size) + " Bytes, das alte Format hat 1013"));
        break;
      case Outcome::kNewLayout:
        out_.print(messages::kConfigDone);
        errors_.print(
            messages::configLeftAlone("schon im neuen Format (0x3500)"));
        break;
      case Outcome::kOtherLayout:
        out_.print(messages::kConfigDone);
        errors_.print(messages::configLeftAlone(
            "nicht im alten Format (Kennung " +
            std::to_string(result.formatId) + " statt 27)"));
        break;
      case Outcome::kConverted:
        out_.print(messages::kConfigConverting);
        out_.print(messages::kConfigDone);
        if (!result.backup.empty()) {
          errors_.print(messages::backupKept(kConfigFileName, result.backup));
        }
        explain(kConfigFileName, result.folderSynced);
        break;
      case Outcome::kNotWritten:
        out_.print(messages::kConfigConverting);
        out_.print(messages::kConfigFailed);
        explain(kConfigFileName, result.cause);
        break;
    }
  }

  int convertStockFile(const StockFileNames& names, int wholeRecords) {
    StockFileTables& stock = tables_.stock;
    // The old price file is only ever read, so a write-protected one
    // converts.
    std::unique_ptr<File> oldPrices;
    Status status = files_.openForReading(names.oldPrices, oldPrices);
    if (!status.ok()) {
      explain(names.oldPrices, status);
      return abort(messages::cannotRead(names.oldPrices));
    }
    // The new files stay beside their targets until all of them are
    // complete; an abort removes them.
    Replacement outputs(files_);
    File* akt = nullptr;
    status = outputs.open(names.akt, akt);
    if (!status.ok()) {
      explain(names.akt, status);
      return abort(messages::cannotWrite(names.akt));
    }

    ConsoleProgress progress(out_);
    const PriceResult result =
        wtr::convertStockFile(stock, names.base, *oldPrices, *akt, progress);
    switch (result.failure) {
      case PriceFailure::kNone:
        break;
      case PriceFailure::kOldPricesUnreadable:
        explain(names.oldPrices, result.cause);
        return abort(messages::cannotRead(names.oldPrices));
      case PriceFailure::kRowNotWritten:
        explain(names.akt, result.cause);
        return abort(messages::rowNotSaved(names.base));
      case PriceFailure::kDateTableNotWritten:
        explain(names.akt, result.cause);
        return abort(messages::dateTableNotSaved(names.base));
    }
    // A failure to force the AKT file to disk can lose its date table.
    status = outputs.finish(names.akt);
    if (!status.ok()) {
      explain(names.akt, status);
      return abort(messages::dateTableNotSaved(names.base));
    }
    explain(names.oldPrices, oldPrices->close());
    out_.print(messages::kConverted);

    out_.print(messages::kSaving);
    // Without holdings no depot file is written, and one left from an
    // earlier run stays as it is.
    if (stock.depot.count() > 0) {
      File* depot = nullptr;
      status = outputs.open(names.depot, depot);
      if (status.ok()) status = writeDepotFile(*depot, stock.depot);
      if (status.ok()) status = outputs.finish(names.depot);
      if (!status.ok()) {
        explain(names.depot, status);
        return abort(messages::cannotWrite(names.depot));
      }
    }
    File* index = nullptr;
    status = outputs.open(names.newIndex, index);
    if (status.ok()) status = writeNewIndex(*index, stock.index);
    if (status.ok()) status = outputs.finish(names.newIndex);
    if (!status.ok()) {
      explain(names.newIndex, status);
      return abort(messages::cannotSaveIndex(names.newIndex));
    }

    std::string failed;
    status = outputs.commit(failed);
    for (const Replacement::Backup& backup : outputs.backups()) {
      errors_.print(messages::backupKept(backup.file, backup.backup));
    }
    if (!status.ok()) {
      explain(failed, status);
      if (failed == names.akt) return abort(messages::rowNotSaved(names.base));
      if (failed == names.depot) return abort(messages::cannotWrite(failed));
      return abort(messages::cannotSaveIndex(failed));
    }
    const std::string_view folder =
        std::string_view(names.base).substr(0, lastComponentStart(names.base));
    explain(folder.empty() ? "." : folder, outputs.folderSynced());
    out_.print(messages::kSaved);

    const MissingData missing = missingData(stock, wholeRecords);
    if (missing.records > 0) {
      out_.print(messages::indexTooShort(names.base, missing.records,
                                         stock.old.stockCount()));
    }
    if (missing.prices > 0) {
      out_.print(messages::pricesTooShort(names.base, missing.prices,
                                          missing.stocksLackingPrices));
    }
    if (missing.records > 0 || missing.prices > 0) {
      out_.print(messages::kSucceededWithWarnings);
      return 2;
    }
    out_.print(messages::kSucceeded);
    return 0;
  }

  FileSystem& files_;
  Console& out_;
  Console& errors_;
  RunTables& tables_;
};

bool isHelp(const std::string& argument) {
  return argument == "-h" || argument == "--help" || argument == "/?";
}

int convertWithMessages(const std::vector<std::string>& args, FileSystem& files,
                        Console& out, Console& errors) {
  out.print(messages::banner());
  if (args.empty() || isHelp(args[0])) {
    out.print(messages::kUsage);
    if (!args.empty()) return 0;
    out.print(messages::kAborted);
    return 1;
  }
  if (args[0] == "--version") return 0;
  try {
    // Every member zero-fills itself where that is needed; the buffers that
    // are always written before they are read are left as they come.
    const std::unique_ptr<RunTables> tables(new RunTables);
    Run run(files, out, errors, *tables);
    return run.convert(args[0]);
  } catch (const std::bad_alloc&) {
    // Memory ran out, reserving the tables or later: the run ends with the
    // message of the tables, not with a crash.
    out.print(messages::kOutOfMemory);
    out.print(messages::kAborted);
    return 1;
  }
}

}  // namespace

int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& out, Console& errors) {
  const int status = convertWithMessages(args, files, out, errors);
  // The converter's product is its files: a console that could not show
  // everything is named, and the status stays that of the conversion.
  const Status shown = out.flush();
  if (!shown.ok()) errors.print(messages::consoleFailed(shown.reason()));
  return status;
}

}  // namespace wtr
