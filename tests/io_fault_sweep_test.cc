// Every file operation of a whole run made to fail, one after the other: the
// calls of a clean conversion of the bundled sample (WTR.CFG in the old
// layout, holdings, list records) are recorded, then each is made to fail
// once, from then on for its file, and from then on for every file. What the
// run must print follows from where the failing call stands in the
// converter, its call site, by the rules in kSites; what it leaves follows
// from the renames of the clean run that came before the failure: a file is
// its new self exactly when its rename was made, its old self (or absent)
// otherwise, and no temporary file is left. The sweep runs in a fresh folder
// and in one that holds the files of an earlier conversion.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/console_texts.h"
#include "support/conversion_runner.h"
#include "support/faulty_file_system.h"
#include "support/files.h"
#include "support/memory_file_system.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::FaultyFileSystem;
using testing::kBanner;
using testing::MemoryFileSystem;
using testing::Op;

const std::string kIdx = "BEISPIEL.IDX";
const std::string kWtr = "BEISPIEL.WTR";
const std::string kAkt = "BEISPIEL.AKT";
const std::string kDpt = "BEISPIEL.DPT";
const std::string kNdx = "BEISPIEL.NDX";
const std::string kCfg = "WTR.CFG";
const std::string kAborted = testing::texts::kAborted;
const std::string kConfigLine = testing::texts::kConfigLine;

// The new files of a run and the backups of the files they replace.
const std::vector<std::string> kReplaced = {kAkt, kDpt, kNdx, kCfg};
std::string backupOf(const std::string& name) { return name + ".BAK"; }

// What a failure at a call site does to the run.
enum class Effect {
  kNone,           // nothing: the file was only read, or the work is done
  kConfigSkipped,  // WTR.CFG is left as it is, silently
  kConfigFailed,   // WTR.CFG is left as it is, the line says so
  kAbort,          // the run ends with `message`
};

struct Site {
  const char* name;
  Effect effect;
  std::string message = "";
};

const std::string kCannotReadIdx = testing::texts::cannotRead(kIdx);
const std::string kCannotReadWtr = testing::texts::cannotRead(kWtr);
const std::string kRowNotSaved = testing::texts::rowNotSaved("BEISPIEL");
const std::string kTableNotSaved =
    testing::texts::dateTableNotSaved("BEISPIEL");
const std::string kDptNotWritten = testing::texts::cannotWrite(kDpt);
const std::string kNdxNotSaved = testing::texts::cannotSaveIndex(kNdx);

// Every file operation in the converter's source, by what it does.
const std::map<std::string, Site> kSites = [] {
  const Effect abort = Effect::kAbort;
  const std::vector<Site> sites = {
      {"WTR.CFG: open for reading", Effect::kConfigSkipped},
      {"WTR.CFG: read", Effect::kConfigSkipped},
      {"WTR.CFG: close after reading", Effect::kNone},
      {"WTR.CFG: create the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: write the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: sync the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: close the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: copy the old file", Effect::kConfigFailed},
      {"WTR.CFG: rename the copy to the backup", Effect::kConfigFailed},
      {"WTR.CFG: rename over the old file", Effect::kConfigFailed},
      {"WTR.CFG: sync the folder", Effect::kNone},
      {"old index: open", abort, kCannotReadIdx},
      {"old index: read the header", abort, kCannotReadIdx},
      {"old index: read the records", abort, kCannotReadIdx},
      {"old index: close", Effect::kNone},
      {"old price file: open", abort, kCannotReadWtr},
      {"old price file: seek to a block", abort, kCannotReadWtr},
      {"old price file: read a block", abort, kCannotReadWtr},
      {"old price file: close", Effect::kNone},
      {"AKT file: create the temporary file", abort,
       testing::texts::cannotWrite(kAkt)},
      {"AKT file: seek to a row", abort, kRowNotSaved},
      {"AKT file: write a row", abort, kRowNotSaved},
      {"AKT file: seek to the date table", abort, kTableNotSaved},
      {"AKT file: write the date table", abort, kTableNotSaved},
      {"AKT file: sync", abort, kTableNotSaved},
      {"AKT file: close", abort, kTableNotSaved},
      {"AKT file: copy the old file", abort, kRowNotSaved},
      {"AKT file: rename the copy to the backup", abort, kRowNotSaved},
      {"AKT file: rename over the old file", abort, kRowNotSaved},
      {"AKT file: sync the folder", Effect::kNone},
      {"depot file: create the temporary file", abort, kDptNotWritten},
      {"depot file: write the header", abort, kDptNotWritten},
      {"depot file: write the entries", abort, kDptNotWritten},
      {"depot file: sync", abort, kDptNotWritten},
      {"depot file: close", abort, kDptNotWritten},
      {"depot file: copy the old file", abort, kDptNotWritten},
      {"depot file: rename the copy to the backup", abort, kDptNotWritten},
      {"depot file: rename over the old file", abort, kDptNotWritten},
      {"new index: create the temporary file", abort, kNdxNotSaved},
      {"new index: write the header", abort, kNdxNotSaved},
      {"new index: write the records", abort, kNdxNotSaved},
      {"new index: sync", abort, kNdxNotSaved},
      {"new index: close", abort, kNdxNotSaved},
      {"new index: copy the old file", abort, kNdxNotSaved},
      {"new index: rename the copy to the backup", abort, kNdxNotSaved},
      {"new index: rename over the old file", abort, kNdxNotSaved},
  };
  std::map<std::string, Site> byName;
  for (const Site& site : sites) byName.emplace(site.name, site);
  return byName;
}();

using Log = std::vector<FaultyFileSystem::Call>;

// The name of a call site by the file it belongs to.
std::string fileOf(const std::string& path) {
  if (path == kCfg || path == backupOf(kCfg)) return "WTR.CFG";
  if (path == kIdx) return "old index";
  if (path == kWtr) return "old price file";
  if (path == kAkt || path == backupOf(kAkt)) return "AKT file";
  if (path == kDpt || path == backupOf(kDpt)) return "depot file";
  if (path == kNdx || path == backupOf(kNdx)) return "new index";
  return path;
}

// The call site of call `k` of a clean run's `log`.
std::string siteOf(const Log& log, std::size_t k) {
  const FaultyFileSystem::Call& call = log[k];
  // How many calls of this kind on this file came before, and whether one
  // comes after.
  int before = 0;
  bool later = false;
  for (std::size_t j = 0; j < log.size(); ++j) {
    if (log[j].op != call.op || log[j].path != call.path) continue;
    if (j < k) ++before;
    if (j > k) later = true;
  }
  const std::string file = fileOf(call.path) + ": ";
  const bool backup = call.path.ends_with(".BAK");
  switch (call.op) {
    case Op::kOpenForReading:
      return file + (call.path == kCfg ? "open for reading" : "open");
    case Op::kCreateTemporary:
      return file + "create the temporary file";
    case Op::kDuplicate:
      return file + "copy the old file";
    case Op::kRename:
      return file + (backup ? "rename the copy to the backup"
                            : "rename over the old file");
    case Op::kSyncDirectory:
      return file + "sync the folder";
    case Op::kSync:
      return file + (call.path == kCfg ? "sync the temporary file" : "sync");
    case Op::kClose:
      if (call.path == kCfg) {
        return file + (before == 0 ? "close after reading"
                                   : "close the temporary file");
      }
      return file + "close";
    case Op::kRead:
      if (call.path == kIdx) {
        return file + (before == 0 ? "read the header" : "read the records");
      }
      if (call.path == kWtr) return file + "read a block";
      return file + "read";
    case Op::kSeek:
      if (call.path == kWtr) return file + "seek to a block";
      // The date table is written last.
      return file + (later ? "seek to a row" : "seek to the date table");
    case Op::kWrite:
      if (call.path == kCfg) return file + "write the temporary file";
      if (call.path == kAkt) {
        return file + (later ? "write a row" : "write the date table");
      }
      if (call.path == kDpt) {
        return file + (before == 0 ? "write the header" : "write the entries");
      }
      return file + (before == 0 ? "write the header" : "write the records");
    default:
      return file + testing::opName(call.op);
  }
}

// How the failure is made.
enum class Mode { kOnce, kFromThenOnForTheFile, kFromThenOnForEveryFile };

const char* modeName(Mode mode) {
  switch (mode) {
    case Mode::kOnce:
      return "once";
    case Mode::kFromThenOnForTheFile:
      return "from then on for the file";
    case Mode::kFromThenOnForEveryFile:
      return "from then on for every file";
  }
  return "";
}

struct Expected {
  std::string configLine;  // after the banner
  std::optional<Site> abort;
  // The names that the renames of the run put in place.
  std::set<std::string> renamed;
};

// Walks the clean run from the failing call `k` on: every call that fails
// takes effect by its site, until one ends the run. After WTR.CFG failed, the
// rest of its calls do not happen. The renames that are made are those of
// the clean run that neither fail nor come after the end.
Expected expectedOutcome(const Log& log, std::size_t k, Mode mode) {
  Expected expected;
  expected.configLine = kConfigLine + " fertig\n";
  bool configDone = false;
  for (std::size_t j = 0; j < log.size(); ++j) {
    const bool isConfig = fileOf(log[j].path) == "WTR.CFG";
    if (configDone && isConfig) continue;
    const bool fails = j == k ||
                       (j > k && mode == Mode::kFromThenOnForTheFile &&
                        log[j].op == log[k].op && log[j].path == log[k].path) ||
                       (j > k && mode == Mode::kFromThenOnForEveryFile &&
                        log[j].op == log[k].op);
    if (!fails) {
      if (log[j].op == Op::kRename) expected.renamed.insert(log[j].path);
      continue;
    }
    const Site& site = kSites.at(siteOf(log, j));
    switch (site.effect) {
      case Effect::kNone:
        break;
      case Effect::kConfigSkipped:
        expected.configLine.clear();
        configDone = true;
        break;
      case Effect::kConfigFailed:
        expected.configLine = kConfigLine + " fehlgeschlagen\n";
        configDone = true;
        break;
      case Effect::kAbort:
        expected.abort = site;
        return expected;
    }
  }
  return expected;
}

// A folder for one run: the sample in memory or on disk.
class Folder {
 public:
  virtual ~Folder() = default;
  virtual FileSystem& files() = 0;
  virtual std::optional<ByteVector> file(const std::string& name) = 0;
  virtual std::vector<std::string> names() = 0;
};

class MemoryFolder final : public Folder {
 public:
  FileSystem& files() override { return memory_; }
  std::optional<ByteVector> file(const std::string& name) override {
    return memory_.file(name);
  }
  std::vector<std::string> names() override { return memory_.names(); }
  void put(const std::string& name, const ByteVector& bytes) {
    memory_.setFile(name, bytes);
  }

 private:
  MemoryFileSystem memory_;
};

class DiskFolder final : public Folder {
 public:
  FileSystem& files() override { return *disk_; }
  std::optional<ByteVector> file(const std::string& name) override {
    if (!testing::fileExists(dir_ / name)) return std::nullopt;
    return testing::readFile(dir_ / name);
  }
  std::vector<std::string> names() override {
    return testing::listFolder(dir_.path());
  }
  void put(const std::string& name, const ByteVector& bytes) {
    testing::writeFile(dir_ / name, bytes);
  }

 private:
  testing::TempDir dir_;
  std::unique_ptr<FileSystem> disk_ = newSystemFileSystem(dir_.path());
};

// The bundled sample: its old index, old price file and old WTR.CFG.
const std::map<std::string, ByteVector>& sampleFiles() {
  static const std::map<std::string, ByteVector> files = [] {
    std::map<std::string, ByteVector> read;
    const std::string folder = std::string(WTR_SOURCE_DIR) + "/sample/";
    for (const std::string& name : {kIdx, kWtr, kCfg}) {
      read[name] = testing::readFile(folder + name);
    }
    return read;
  }();
  return files;
}

// The files of an earlier conversion: what a run over them must keep as
// backups, unless it fails.
const std::map<std::string, ByteVector> kEarlierOutputs = {
    {kAkt, ByteVector(5000, 0xA1)},
    {kDpt, ByteVector(500, 0xD1)},
    {kNdx, ByteVector(846, 0x41)}};

// The sample, and with `earlier` the files of an earlier conversion.
template <typename F>
std::unique_ptr<F> sampleFolder(bool earlier) {
  auto folder = std::make_unique<F>();
  for (const auto& [name, bytes] : sampleFiles()) folder->put(name, bytes);
  if (earlier) {
    for (const auto& [name, bytes] : kEarlierOutputs) folder->put(name, bytes);
  }
  return folder;
}

// Every file of a folder before a run, as far as a run may change it.
std::map<std::string, std::optional<ByteVector>> filesBefore(Folder& folder) {
  std::map<std::string, std::optional<ByteVector>> files;
  for (const std::string& name : kReplaced) {
    files[name] = folder.file(name);
    files[backupOf(name)] = folder.file(backupOf(name));
  }
  return files;
}

struct CleanRun {
  Log log;
  std::string console;
  std::map<std::string, std::optional<ByteVector>> before;
  std::map<std::string, std::optional<ByteVector>> after;
};

template <typename F>
CleanRun cleanRun(bool earlier) {
  auto folder = sampleFolder<F>(earlier);
  const auto before = filesBefore(*folder);
  FaultyFileSystem files(folder->files());
  const auto outcome = testing::convertWith(files, {"beispiel"});
  EXPECT_EQ(outcome.status, 0) << outcome.console;
  CleanRun clean{files.log(), outcome.console, before, filesBefore(*folder)};
  // A clean run keeps what it replaces.
  for (const std::string& name : kReplaced) {
    EXPECT_EQ(clean.after.at(backupOf(name)), before.at(name)) << name;
  }
  return clean;
}

// Makes every call of a clean run fail in every mode and checks each run;
// returns the call sites that were made to fail.
template <typename F>
std::set<std::string> sweep(const std::vector<Mode>& modes, bool earlier) {
  const CleanRun clean = cleanRun<F>(earlier);
  const std::string cleanConfigLine = kConfigLine + " fertig\n";
  EXPECT_TRUE(clean.console.starts_with(kBanner + cleanConfigLine));
  // What a clean run prints after its configuration line.
  const std::string cleanRest = clean.console.substr(
      std::string(kBanner).size() + cleanConfigLine.size());

  std::set<std::string> failedSites;
  for (std::size_t k = 0; k < clean.log.size(); ++k) {
    const FaultyFileSystem::Call& call = clean.log[k];
    int nthOnFile = 0;
    int nthOverall = 0;
    for (std::size_t j = 0; j <= k; ++j) {
      if (clean.log[j].op != call.op) continue;
      ++nthOverall;
      if (clean.log[j].path == call.path) ++nthOnFile;
    }
    const std::string site = siteOf(clean.log, k);
    failedSites.insert(site);

    for (const Mode mode : modes) {
      SCOPED_TRACE("call " + std::to_string(k) + ", " + site + ", " +
                   modeName(mode));
      auto folder = sampleFolder<F>(earlier);
      FaultyFileSystem files(folder->files());
      if (mode == Mode::kFromThenOnForEveryFile) {
        files.failAt(call.op, nthOverall, true);
      } else {
        files.failOn(call.path, call.op, nthOnFile,
                     mode == Mode::kFromThenOnForTheFile);
      }
      const auto outcome = testing::convertWith(files, {"beispiel"});
      const Expected expected = expectedOutcome(clean.log, k, mode);

      // The console: what a clean run prints, up to the failure.
      const std::string full = kBanner + expected.configLine + cleanRest;
      if (expected.abort) {
        const std::string end = expected.abort->message + kAborted;
        EXPECT_EQ(outcome.status, 1);
        const bool ends = outcome.console.ends_with(end);
        EXPECT_TRUE(ends) << outcome.console;
        const std::string before = outcome.console.substr(
            0, outcome.console.size() - (ends ? end.size() : 0));
        EXPECT_TRUE(full.starts_with(before)) << outcome.console;
        // Standard error says why.
        EXPECT_NE(outcome.errors.find(": eingestreuter Fehler\n"),
                  std::string::npos)
            << outcome.errors;
      } else {
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.console, full);
      }

      // The old files are never changed. Every other file is its new self
      // when its rename was made, else as it was; no temporary file is left.
      for (const std::string& name : {kIdx, kWtr}) {
        EXPECT_EQ(folder->file(name), sampleFiles().at(name)) << name;
      }
      for (const auto& [name, before] : clean.before) {
        const bool renamed = expected.renamed.count(name) != 0;
        EXPECT_EQ(folder->file(name), renamed ? clean.after.at(name) : before)
            << name << (renamed ? " is not new" : " changed");
      }
      for (const std::string& name : folder->names()) {
        EXPECT_TRUE(name == kIdx || name == kWtr || clean.before.count(name))
            << "left behind: " << name;
      }
    }
  }
  return failedSites;
}

TEST(IoFaultSweep, EveryCallOfARunFailsOnceAndFromThenOn) {
  const std::vector<Mode> modes = {Mode::kOnce, Mode::kFromThenOnForTheFile,
                                   Mode::kFromThenOnForEveryFile};
  std::set<std::string> failed = sweep<MemoryFolder>(modes, false);
  const std::set<std::string> over = sweep<MemoryFolder>(modes, true);
  failed.insert(over.begin(), over.end());
  // Every call site but the removal of a temporary file, which only a
  // failure reaches, is in a clean run over earlier files.
  for (const auto& [name, site] : kSites) {
    EXPECT_EQ(failed.count(name), 1u) << "never made to fail: " << name;
  }
  for (const std::string& name : failed) {
    EXPECT_EQ(kSites.count(name), 1u) << "a call site without a rule: " << name;
  }
}

TEST(IoFaultSweep, EveryCallOfARunOnDiskFailsOnce) {
  sweep<DiskFolder>({Mode::kOnce}, false);
  sweep<DiskFolder>({Mode::kOnce}, true);
}

// Removing the temporary WTR.CFG is the one call that only a failure reaches:
// when it fails too, the temporary file stays, but the old file is whole and
// the run goes on.
TEST(IoFaultSweep, AFailedRemovalOfTheTemporaryFileKeepsTheOldConfig) {
  for (const Op first : {Op::kWrite, Op::kSync, Op::kRename}) {
    SCOPED_TRACE(testing::opName(first));
    auto folder = sampleFolder<MemoryFolder>(false);
    FaultyFileSystem removal(folder->files());
    removal.failAt(Op::kRemove, 1);
    FaultyFileSystem files(static_cast<FileSystem&>(removal));
    files.failOn(kCfg, first, 1);

    const auto outcome = testing::convertWith(files, {"beispiel"});

    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.console.starts_with(kBanner + kConfigLine +
                                            " fehlgeschlagen\n"));
    EXPECT_GE(removal.calls(Op::kRemove), 1);
    EXPECT_EQ(folder->file(kCfg), sampleFiles().at(kCfg));
    // The six files and the temporary one; the rename over WTR.CFG comes
    // after its backup is in place.
    EXPECT_EQ(folder->names().size(), first == Op::kRename ? 8u : 7u);
  }
}

}  // namespace
}  // namespace wtr
