#include "driver/conversion.h"

#include <memory>

#include "config/config_file.h"
#include "conversion/left_behind.h"
#include "conversion/stock_conversion.h"
#include "driver/messages.h"
#include "formats/cp437.h"
#include "formats/file_names.h"
#include "formats/text.h"
#include "index/old_index.h"
#include "platform/out_of_memory.h"

namespace wtr {
namespace {

// Every table and image of one run.
struct RunTables {
  ConfigImages config;
  StockFileTables stock;
};

// Each stock's name on the progress line of each pass, and the lines
// between the steps.
class ConsoleProgress final : public ConversionProgress {
 public:
  explicit ConsoleProgress(Console& console) : console_(console) {}

  void passesStarting() override { console_.print(messages::kPassesStarting); }
  void stockStarting(const IdxStock& stock) override {
    console_.print(messages::progressLine(cp437ToUtf8(textOf(stock.name())),
                                          console_.isTerminal()));
  }
  void firstPassDone() override { console_.print(messages::kFirstPassDone); }
  void savingStarting() override {
    console_.print(messages::kConverted);
    console_.print(messages::kSaving);
  }

 private:
  Console& console_;
};

// The message of the converter for the step that stopped a conversion.
std::string stepFailed(ConversionStep step, const StockFileNames& names) {
  switch (step) {
    case ConversionStep::kReadOldPrices:
      return messages::cannotRead(names.oldPrices);
    case ConversionStep::kCreateAkt:
      return messages::cannotWrite(names.akt);
    case ConversionStep::kWriteRow:
      return messages::rowNotSaved(names.base);
    case ConversionStep::kWriteDateTable:
      return messages::dateTableNotSaved(names.base);
    case ConversionStep::kWriteDepot:
      return messages::cannotWrite(names.depot);
    case ConversionStep::kWriteIndex:
    case ConversionStep::kNone:
      break;
  }
  return messages::cannotSaveIndex(names.newIndex);
}

// True when the last part of `argument` ends in the extension of a file of
// a stock file, as when a file's name is given instead of the base name.
bool namesAFile(const std::string& argument) {
  const std::string extension = extensionOf(argument);
  return extension == ".IDX" || extension == ".WTR" || extension == ".NDX" ||
         extension == ".AKT";
}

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
    OldIndexFindings findings;
    const Status read =
        readOldIndex(files_, names.oldIndex, tables_.stock.old, findings);
    if (!read.ok()) {
      if (read.code() == Status::Code::kDamaged) {
        out_.print(messages::oldIndexRefused(findings.problem));
      } else {
        explain(names.oldIndex, read);
      }
      if (read.isNotFound() && namesAFile(argument)) {
        errors_.print(
            messages::nameWithoutExtension(withExtension(argument, "")));
      }
      return abort(messages::cannotRead(names.oldIndex));
    }
    out_.print(messages::kIndexLoaded);

    return convertStockFile(names, findings.wholeRecords);
  }

 private:
  int abort(std::string_view message) {
    out_.print(message);
    out_.print(messages::kAborted);
    return 1;
  }

  // The system's reason for a failed operation on `file`; for a file that
  // is not there, also the folder where it was looked for.
  void explain(const std::string& file, const Status& cause) {
    if (cause.ok()) return;
    if (cause.isNotFound()) {
      errors_.print(
          messages::fileNotFound(file, cause.reason(), files_.folderOf(file)));
    } else {
      errors_.print(messages::fileFailed(file, cause.reason()));
    }
  }

  // What became of a file that a replacement dealt with.
  void report(const ReplacedFile& outcome) {
    switch (outcome.kind) {
      case ReplacedFile::Kind::kCreated:
        break;
      case ReplacedFile::Kind::kReplaced:
        if (!outcome.linkFailure.ok()) {
          errors_.print(messages::backupCopied(outcome.backup,
                                               outcome.linkFailure.reason()));
        }
        errors_.print(messages::backupKept(outcome.file, outcome.backup));
        break;
      case ReplacedFile::Kind::kUnchanged:
        errors_.print(messages::fileUnchanged(outcome.file));
        break;
    }
  }

  // The configuration comes first and never stops the run.
  void convertConfig() {
    using Layout = ConfigConversion::Layout;
    ConfigConversion done;
    const Status status = wtr::convertConfig(files_, tables_.config, done);
    switch (done.layout) {
      case Layout::kUnknown:
        errors_.print(
            status.isNotFound()
                ? messages::configMissing(files_.folderOf(kConfigFileName))
                : messages::configLeftAlone(status.reason()));
        break;
      case Layout::kTooShort:
        errors_.print(messages::configTooShort(done.size));
        break;
      case Layout::kNew:
        out_.print(messages::kConfigDone);
        errors_.print(messages::configAlreadyNew());
        break;
      case Layout::kOther:
        out_.print(messages::kConfigDone);
        errors_.print(messages::configOtherLayout(done.formatId));
        break;
      case Layout::kOld:
        out_.print(messages::kConfigConverting);
        if (!status.ok()) {
          out_.print(messages::kConfigFailed);
          explain(kConfigFileName, status);
          break;
        }
        out_.print(messages::kConfigDone);
        for (const ConfigConversion::CutText& cut : done.cutTexts) {
          errors_.print(
              messages::configTextCut(cut.oldOffset, cut.length, cut.kept));
        }
        report(done.replaced.file);
        explain(kConfigFileName, done.replaced.folderSynced);
        break;
    }
    for (const LeftFile& left : done.replaced.leftovers) {
      explain(left.name, left.cause);
    }
  }

  int convertStockFile(const StockFileNames& names, int wholeRecords) {
    StockFileTables& stock = tables_.stock;
    ConsoleProgress progress(out_);
    const StockFileOutcome outcome =
        wtr::convertStockFile(files_, names, stock, progress);
    explain(names.oldPrices, outcome.oldPricesClosed);
    for (const ReplacedFile& replaced : outcome.replaced) report(replaced);
    for (const LeftFile& left : outcome.leftovers) {
      explain(left.name, left.cause);
    }
    if (!outcome.ok()) {
      explain(fileOfStep(outcome.failed, names), outcome.status);
      return abort(stepFailed(outcome.failed, names));
    }
    const std::string_view folder = folderPart(names.base);
    explain(folder.empty() ? "." : std::string(folder), outcome.folderSynced);
    out_.print(messages::kSaved);

    const LeftBehind left = leftBehind(stock, wholeRecords);
    for (const std::string& note : messages::notes(left, names)) {
      errors_.print(note);
    }
    int lackingPrices = 0;
    for (const StockCount& lacking : left.lackingPrices) {
      lackingPrices += lacking.count;
    }
    if (left.missingRecords > 0) {
      out_.print(messages::indexTooShort(names.base, left.missingRecords,
                                         stock.old.stockCount()));
    }
    if (lackingPrices > 0) {
      out_.print(messages::pricesTooShort(
          names.base, lackingPrices,
          static_cast<int>(left.lackingPrices.size())));
    }
    if (left.missingRecords > 0 || lackingPrices > 0) {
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
  return runUnlessOutOfMemory(
      [&] {
        // Every member zero-fills itself where that is needed; the buffers
        // that are always written before they are read are left as they
        // come.
        const std::unique_ptr<RunTables> tables(new RunTables);
        Run run(files, out, errors, *tables);
        return run.convert(args[0]);
      },
      [&] {
        // Memory ran out, reserving the tables or later: the run ends with
        // the message of the tables, not with a crash.
        out.print(messages::kOutOfMemory);
        out.print(messages::kAborted);
        return 1;
      });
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
