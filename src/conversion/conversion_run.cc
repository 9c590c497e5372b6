#include "conversion/conversion_run.h"

#include <utility>

namespace wtr {
namespace {

// The new files of a conversion on the disk: each beside its target until
// the commit puts them all in place.
class ReplacementFiles final : public NewFiles {
 public:
  ReplacementFiles(FileSystem& files, const StockFileNames& names)
      : outputs_(files, {names.akt, names.depot, names.newIndex}),
        names_(names) {}

  Status open(FileKind kind, File*& file) override {
    Status status = outputs_.open(names_.of(kind), file);
    if (status.ok()) opened_.push_back(kind);
    return status;
  }

  Status finish(FileKind kind) override {
    return outputs_.finish(names_.of(kind));
  }

  // Puts every new file in place; returns the failure, if any.
  std::optional<Failure> commit() {
    std::size_t entry = 0;
    Status status = outputs_.commit(entry);
    if (status.ok()) return std::nullopt;
    return Failure{Failure::Step::kWrite, opened_[entry], std::move(status)};
  }

  const Replacement& replacement() const { return outputs_; }

 private:
  Replacement outputs_;
  const StockFileNames& names_;
  // The kinds in the order they were opened, as the replacement numbers
  // them.
  std::vector<FileKind> opened_;
};

ConversionRun::Ending endingOf(const ConversionRun& run) {
  const StockFileOutcome& outcome = run.stockFile;
  if (outcome.failure) return ConversionRun::Ending::kAborted;
  if (outcome.left.missingRecords > 0 || !outcome.left.lackingPrices.empty() ||
      run.config.failed()) {
    return ConversionRun::Ending::kWithWarnings;
  }
  return ConversionRun::Ending::kSucceeded;
}

}  // namespace

ConversionRun convertOnDisk(FileSystem& files, const std::string& argument,
                            RunTables& tables, RunProgress& progress) {
  ConfigStep config;
  config.status = convertConfig(files, tables.config, config.done);
  progress.configDone(config);

  ConversionRun run{.config = std::move(config),
                    .names = StockFileNames(makeBaseName(argument)),
                    .stockFile = {},
                    .replaced = {},
                    .leftovers = {},
                    .folderSynced = {},
                    .newFilesInstead = false,
                    .ending = ConversionRun::Ending::kAborted};
  if (run.names.base.size() > kMaxBaseNameLength) {
    run.stockFile.failure =
        Failure{Failure::Step::kName, FileKind::kOldIndex, Status()};
    return run;
  }
  progress.stockFileStarting(run.names);

  // The new files stay beside their targets until all of them are
  // complete; an abort removes them.
  ReplacementFiles newFiles(files, run.names);
  run.stockFile =
      convertStockFile(files, run.names, tables.stock, newFiles, progress);
  const std::optional<Failure>& failure = run.stockFile.failure;
  if (failure && failure->file == FileKind::kOldIndex &&
      failure->status.isNotFound()) {
    std::string found;
    run.newFilesInstead = files.matchFile(run.names.newIndex, found) &&
                          files.matchFile(run.names.akt, found);
  }
  if (!run.stockFile.failure) {
    run.stockFile.failure = newFiles.commit();
    run.replaced = newFiles.replacement().outcomes();
    run.leftovers = newFiles.replacement().leftovers();
    if (!run.stockFile.failure) {
      run.folderSynced = newFiles.replacement().folderSynced();
    }
  }
  run.ending = endingOf(run);
  return run;
}

}  // namespace wtr
