#include "driver/conversion.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/paths.h"
#include "conversion/conversion_run.h"
#include "conversion/cut_short.h"
#include "conversion/left_behind_notes.h"
#include "driver/messages.h"
#include "formats/cp437.h"
#include "formats/text.h"
#include "platform/out_of_memory.h"

namespace wtr {
namespace {

// The converter's messages, as the run goes and once it has ended: on
// `out` the texts of the old program, on `errors` the system's reasons,
// the backups kept, the files left as they were, and the notes.
class Messages final : public RunProgress {
 public:
  Messages(FileSystem& files, Console& out, Console& errors)
      : files_(files), out_(out), errors_(errors) {}

  void configDone(const ConfigStep& config) override {
    using Layout = ConfigConversion::Layout;
    const ConfigConversion& done = config.done;
    switch (done.layout) {
      case Layout::kUnknown:
        errors_.print(
            config.status.isNotFound()
                ? messages::configMissing(files_.folderOf(kConfigFileName))
                : messages::configLeftAlone(config.status.reason()));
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
        if (!config.status.ok()) {
          out_.print(messages::kConfigFailed);
          explain(kConfigFileName, config.status);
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

  void stockFileStarting(const StockFileNames& names) override {
    out_.print(messages::announcement(names));
  }
  void indexLoading() override { out_.print(messages::kLoadingIndex); }
  void indexLoaded() override { out_.print(messages::kIndexLoaded); }
  void passesStarting() override { out_.print(messages::kPassesStarting); }
  void stockStarting(const IdxStock& stock) override {
    out_.print(messages::progressLine(cp437ToUtf8(textOf(stock.name())),
                                      out_.isTerminal()));
  }
  void firstPassDone() override { out_.print(messages::kFirstPassDone); }
  void savingStarting() override {
    out_.print(messages::kConverted);
    out_.print(messages::kSaving);
  }

  // What the run ended with; returns the exit status.
  int ended(const ConversionRun& run, const std::string& argument) {
    const StockFileNames& names = run.names;
    const StockFileOutcome& stockFile = run.stockFile;
    explain(names.oldPrices, stockFile.oldPricesClosed);
    for (const ReplacedFile& replaced : run.replaced) report(replaced);
    for (const LeftFile& left : run.leftovers) explain(left.name, left.cause);
    if (const std::optional<Failure>& failure = run.failure()) {
      return aborted(*failure, run, argument);
    }
    const std::string_view folder = folderPart(names.base);
    explain(folder.empty() ? "." : std::string(folder), run.folderSynced);
    out_.print(messages::kSaved);

    const LeftBehind& left = stockFile.left;
    for (const std::string& note :
         leftBehindNotes(left, names, NoteGrouping::kByKind)) {
      errors_.print(messages::note(note));
    }
    if (left.missingRecords > 0) {
      out_.print(messages::indexTooShort(names.base, left.missingRecords,
                                         left.stocks));
    }
    int missingPrices = 0;
    for (const LeftBehind::Lacking& lacking : left.lackingPrices) {
      missingPrices += lacking.missing;
    }
    if (missingPrices > 0) {
      out_.print(messages::pricesTooShort(
          names.base, missingPrices,
          static_cast<int>(left.lackingPrices.size())));
    }
    if (run.ending == ConversionRun::Ending::kWithWarnings) {
      out_.print(messages::kSucceededWithWarnings);
      return 2;
    }
    out_.print(messages::kSucceeded);
    return 0;
  }

  // The message of the tables that ran out of memory; returns the exit
  // status.
  int outOfMemory() {
    out_.print(messages::kOutOfMemory);
    out_.print(messages::kAborted);
    return 1;
  }

 private:
  int aborted(const Failure& failure, const ConversionRun& run,
              const std::string& argument) {
    const StockFileNames& names = run.names;
    if (failure.step != Failure::Step::kName) {
      if (failure.status.code() == Status::Code::kDamaged &&
          failure.file == FileKind::kOldIndex) {
        refused(run.stockFile.index, names);
      } else {
        explain(names.of(failure.file), failure.status);
      }
    }
    if (failure.file == FileKind::kOldIndex && failure.status.isNotFound()) {
      const std::optional<NamedFile> named = nameFile(argument);
      if (named && named->kind != FileKind::kDepot &&
          named->kind != FileKind::kConfig) {
        errors_.print(messages::nameWithoutExtension(named->stem));
      } else if (run.newFilesInstead) {
        errors_.print(messages::convertedAlready(names));
      }
    }
    out_.print(messages::failed(failure, names));
    out_.print(messages::kAborted);
    return 1;
  }

  // An old index that could be read and was not accepted: the old
  // program's reason, and on standard error what the file holds instead.
  void refused(const OldIndexFindings& index, const StockFileNames& names) {
    out_.print(messages::oldIndexRefused(index.problem));
    if (index.problem == OldIndexFindings::Problem::kTooShort) {
      errors_.print(
          messages::indexShorterThanHeader(names.oldIndex, index.headerBytes));
    } else if (index.newIndexMark) {
      errors_.print(messages::newIndexGivenAsOld(names));
    } else if (index.problem == OldIndexFindings::Problem::kWrongVersion) {
      errors_.print(messages::otherVersion(names.oldIndex, index.version));
    }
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

  FileSystem& files_;
  Console& out_;
  Console& errors_;
};

// The temporary files that runs cut short left in the folder of WTR.CFG
// and in the folder of the stock file, but for `own`, the run's own that it
// could not remove; looked for once the run has ended, so that a fault it
// met is not met again first.
std::vector<LeftTemporary> leftTemporaries(
    FileSystem& files, const std::string& argument,
    const std::vector<std::string>& own) {
  std::vector<LeftTemporary> left;
  std::vector<std::string> folders = {""};
  const std::string_view stockFolder = folderPart(argument);
  if (!stockFolder.empty()) folders.emplace_back(stockFolder);
  for (const std::string& folder : folders) {
    std::vector<std::string> names;
    if (!files.listFolder(temporaryName(folder, "0"), names).ok()) continue;
    std::erase_if(names, [&](const std::string& name) {
      return std::find(own.begin(), own.end(), folder + name) != own.end();
    });
    std::sort(names.begin(), names.end());
    for (LeftTemporary& found : findLeftTemporaries(files, folder, names)) {
      left.push_back(std::move(found));
    }
  }
  return left;
}

bool isHelp(const std::string& argument) {
  return argument == "-h" || argument == "--help" || argument == "/?";
}

int convertWithMessages(
    const std::vector<std::string>& args, FileSystem& files, Console& out,
    Console& errors, const std::function<void(const ConversionRun&)>& ended) {
  out.print(messages::banner());
  if (args.empty() || isHelp(args[0])) {
    out.print(messages::kUsage);
    if (!args.empty()) return 0;
    out.print(messages::kAborted);
    return 1;
  }
  if (args[0] == "--version") return 0;
  Messages messages(files, out, errors);
  std::vector<std::string> ownLeftovers;
  const int status = runUnlessOutOfMemory(
      [&] {
        // Every member zero-fills itself where that is needed; the buffers
        // that are always written before they are read are left as they
        // come.
        const std::unique_ptr<RunTables> tables(new RunTables);
        const ConversionRun run =
            convertOnDisk(files, args[0], *tables, messages);
        const int status = messages.ended(run, args[0]);
        // The run's own leftovers are named already, with their cause.
        for (const LeftFile& left : run.config.done.replaced.leftovers) {
          ownLeftovers.push_back(left.name);
        }
        for (const LeftFile& left : run.leftovers) {
          ownLeftovers.push_back(left.name);
        }
        if (ended) ended(run);
        return status;
      },
      // Memory ran out, reserving the tables or later: the run ends with
      // the message of the tables, not with a crash.
      [&] { return messages.outOfMemory(); });
  for (const LeftTemporary& temporary :
       leftTemporaries(files, args[0], ownLeftovers)) {
    errors.print(messages::leftTemporary(temporary.name, temporary.holds));
  }
  return status;
}

}  // namespace

int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& out, Console& errors) {
  return runConversion(args, files, out, errors, nullptr);
}

int runConversion(const std::vector<std::string>& args, FileSystem& files,
                  Console& out, Console& errors,
                  const std::function<void(const ConversionRun&)>& ended) {
  const int status = convertWithMessages(args, files, out, errors, ended);
  // The converter's product is its files: a console that could not show
  // everything is named, and the status stays that of the conversion.
  const Status shown = out.flush();
  if (!shown.ok()) errors.print(messages::consoleFailed(shown.reason()));
  return status;
}

}  // namespace wtr
