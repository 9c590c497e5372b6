// Every file operation of a whole run made to fail, one after the other: the
// calls of a clean conversion of the bundled sample (WTR.CFG in the old
// layout, holdings, list records) are recorded, then each is made to fail
// once, from then on for its file, and from then on for every file. What the
// run must do follows from where the failing call stands in the converter,
// its call site, by the rules in kSites.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
const std::string kAborted = "Programm abgebrochen.\n";
const std::string kConfigLine = "\nKonfigurationsfile WTR.CFG konvertieren";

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
  // After an abort: the new files that are as a clean run leaves them, and
  // those that are not there at all.
  std::vector<std::string> complete = {};
  std::vector<std::string> absent = {};
};

const std::string kCannotReadIdx = "\nFehler: Kann BEISPIEL.IDX nicht lesen.\n";
const std::string kCannotReadWtr = "\nFehler: Kann BEISPIEL.WTR nicht lesen.\n";
const std::string kRowNotSaved = "\nFehler beim Speichern von BEISPIEL.AKT\n";
const std::string kTableNotSaved = "Fehler beim Speichern von BEISPIEL.AKT\n";
const std::string kDptNotWritten =
    "\nFehler beim Schreiben von BEISPIEL.DPT.\n";
const std::string kNdxNotSaved = "Fehler: Kann BEISPIEL.NDX nicht speichern\n";

// Every file operation in the converter's source, by what it does.
const std::map<std::string, Site> kSites = [] {
  const std::vector<std::string> none = {kAkt, kDpt, kNdx};
  const std::vector<Site> sites = {
      {"WTR.CFG: open for reading", Effect::kConfigSkipped},
      {"WTR.CFG: read", Effect::kConfigSkipped},
      {"WTR.CFG: close after reading", Effect::kNone},
      {"WTR.CFG: create the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: write the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: sync the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: close the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: rename over the old file", Effect::kConfigFailed},
      {"WTR.CFG: sync the folder", Effect::kNone},
      {"old index: open", Effect::kAbort, kCannotReadIdx, {}, none},
      {"old index: read the header", Effect::kAbort, kCannotReadIdx, {}, none},
      {"old index: read the records", Effect::kAbort, kCannotReadIdx, {}, none},
      {"old index: close", Effect::kNone},
      {"old price file: open", Effect::kAbort, kCannotReadWtr, {}, none},
      {"old price file: seek to a block",
       Effect::kAbort,
       kCannotReadWtr,
       {},
       {kDpt, kNdx}},
      {"old price file: read a block",
       Effect::kAbort,
       kCannotReadWtr,
       {},
       {kDpt, kNdx}},
      {"old price file: close", Effect::kNone},
      {"AKT file: create",
       Effect::kAbort,
       "\nFehler beim Schreiben von BEISPIEL.AKT.\n",
       {},
       none},
      {"AKT file: seek to a row",
       Effect::kAbort,
       kRowNotSaved,
       {},
       {kDpt, kNdx}},
      {"AKT file: write a row", Effect::kAbort, kRowNotSaved, {}, {kDpt, kNdx}},
      {"AKT file: seek to the date table",
       Effect::kAbort,
       kTableNotSaved,
       {},
       {kDpt, kNdx}},
      {"AKT file: write the date table",
       Effect::kAbort,
       kTableNotSaved,
       {},
       {kDpt, kNdx}},
      {"AKT file: close", Effect::kAbort, kTableNotSaved, {}, {kDpt, kNdx}},
      {"depot file: create",
       Effect::kAbort,
       kDptNotWritten,
       {kAkt},
       {kDpt, kNdx}},
      {"depot file: write the header",
       Effect::kAbort,
       kDptNotWritten,
       {kAkt},
       {kNdx}},
      {"depot file: write the entries",
       Effect::kAbort,
       kDptNotWritten,
       {kAkt},
       {kNdx}},
      {"depot file: close", Effect::kAbort, kDptNotWritten, {kAkt}, {kNdx}},
      {"new index: create", Effect::kAbort, kNdxNotSaved, {kAkt, kDpt}, {kNdx}},
      {"new index: write the header",
       Effect::kAbort,
       kNdxNotSaved,
       {kAkt, kDpt}},
      {"new index: write a record", Effect::kAbort, kNdxNotSaved, {kAkt, kDpt}},
      {"new index: close", Effect::kAbort, kNdxNotSaved, {kAkt, kDpt}},
  };
  std::map<std::string, Site> byName;
  for (const Site& site : sites) byName.emplace(site.name, site);
  return byName;
}();

using Log = std::vector<FaultyFileSystem::Call>;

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
  const std::string op = testing::opName(call.op);
  if (call.path == kCfg) {
    switch (call.op) {
      case Op::kOpenForReading:
        return "WTR.CFG: open for reading";
      case Op::kRead:
        return "WTR.CFG: read";
      case Op::kClose:
        return before == 0 ? "WTR.CFG: close after reading"
                           : "WTR.CFG: close the temporary file";
      case Op::kCreateTemporary:
        return "WTR.CFG: create the temporary file";
      case Op::kWrite:
        return "WTR.CFG: write the temporary file";
      case Op::kSync:
        return "WTR.CFG: sync the temporary file";
      case Op::kRename:
        return "WTR.CFG: rename over the old file";
      case Op::kSyncDirectory:
        return "WTR.CFG: sync the folder";
      default:
        break;
    }
  } else if (call.path == kIdx) {
    if (call.op == Op::kRead) {
      return before == 0 ? "old index: read the header"
                         : "old index: read the records";
    }
    return "old index: " +
           std::string(call.op == Op::kOpenForReading ? "open" : op);
  } else if (call.path == kWtr) {
    if (call.op == Op::kSeek) return "old price file: seek to a block";
    if (call.op == Op::kRead) return "old price file: read a block";
    return "old price file: " +
           std::string(call.op == Op::kOpenForReading ? "open" : op);
  } else if (call.path == kAkt) {
    // The date table is written last.
    if (call.op == Op::kSeek) {
      return later ? "AKT file: seek to a row"
                   : "AKT file: seek to the date table";
    }
    if (call.op == Op::kWrite) {
      return later ? "AKT file: write a row" : "AKT file: write the date table";
    }
    return "AKT file: " + op;
  } else if (call.path == kDpt) {
    if (call.op == Op::kWrite) {
      return before == 0 ? "depot file: write the header"
                         : "depot file: write the entries";
    }
    return "depot file: " + op;
  } else if (call.path == kNdx) {
    if (call.op == Op::kWrite) {
      return before == 0 ? "new index: write the header"
                         : "new index: write a record";
    }
    return "new index: " + op;
  }
  return call.path + ": " + op;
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
  bool configConverted = true;
  std::optional<Site> abort;
};

// Walks the clean run from the failing call `k` on: every call that fails
// takes effect by its site, until one ends the run. After WTR.CFG failed, the
// rest of its calls do not happen.
Expected expectedOutcome(const Log& log, std::size_t k, Mode mode) {
  Expected expected;
  expected.configLine = kConfigLine + " fertig\n";
  bool configDone = false;
  for (std::size_t j = k; j < log.size(); ++j) {
    const bool fails =
        j == k ||
        (mode == Mode::kFromThenOnForTheFile && log[j].op == log[k].op &&
         log[j].path == log[k].path) ||
        (mode == Mode::kFromThenOnForEveryFile && log[j].op == log[k].op);
    if (!fails || (configDone && log[j].path == kCfg)) continue;
    const Site& site = kSites.at(siteOf(log, j));
    switch (site.effect) {
      case Effect::kNone:
        break;
      case Effect::kConfigSkipped:
        expected.configLine.clear();
        expected.configConverted = false;
        configDone = true;
        break;
      case Effect::kConfigFailed:
        expected.configLine = kConfigLine + " fehlgeschlagen\n";
        expected.configConverted = false;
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

template <typename F>
std::unique_ptr<F> sampleFolder() {
  auto folder = std::make_unique<F>();
  for (const auto& [name, bytes] : sampleFiles()) folder->put(name, bytes);
  return folder;
}

struct CleanRun {
  Log log;
  std::string console;
  std::map<std::string, ByteVector> outputs;
};

template <typename F>
CleanRun cleanRun() {
  auto folder = sampleFolder<F>();
  FaultyFileSystem files(folder->files());
  const auto outcome = testing::convertWith(files, {"beispiel"});
  EXPECT_EQ(outcome.status, 0) << outcome.console;
  CleanRun clean{files.log(), outcome.console, {}};
  for (const std::string& name : {kAkt, kDpt, kNdx, kCfg}) {
    clean.outputs[name] = folder->file(name).value_or(ByteVector{});
  }
  return clean;
}

// Makes every call of a clean run fail in every mode and checks each run;
// returns the call sites that were made to fail.
template <typename F>
std::set<std::string> sweep(const std::vector<Mode>& modes) {
  const CleanRun clean = cleanRun<F>();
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
      auto folder = sampleFolder<F>();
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
      } else {
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.console, full);
      }

      // The old files are never changed, and WTR.CFG is old or new, whole.
      for (const std::string& name : {kIdx, kWtr}) {
        EXPECT_EQ(folder->file(name), sampleFiles().at(name)) << name;
      }
      EXPECT_EQ(folder->file(kCfg), expected.configConverted
                                        ? clean.outputs.at(kCfg)
                                        : sampleFiles().at(kCfg));

      // No temporary file is left; the new files are whole or as the
      // failure left them.
      for (const std::string& name : folder->names()) {
        EXPECT_TRUE(name == kIdx || name == kWtr || name == kCfg ||
                    name == kAkt || name == kDpt || name == kNdx)
            << "left behind: " << name;
      }
      const std::vector<std::string> all = {kAkt, kDpt, kNdx};
      const std::vector<std::string>& complete =
          expected.abort ? expected.abort->complete : all;
      for (const std::string& name : complete) {
        EXPECT_EQ(folder->file(name), clean.outputs.at(name)) << name;
      }
      if (expected.abort) {
        for (const std::string& name : expected.abort->absent) {
          EXPECT_FALSE(folder->file(name).has_value()) << name;
        }
      }
    }
  }
  return failedSites;
}

TEST(IoFaultSweep, EveryCallOfARunFailsOnceAndFromThenOn) {
  const std::set<std::string> failed =
      sweep<MemoryFolder>({Mode::kOnce, Mode::kFromThenOnForTheFile,
                           Mode::kFromThenOnForEveryFile});
  // Every call site but the removal of the temporary file, which only a
  // failure reaches, is in a clean run.
  for (const auto& [name, site] : kSites) {
    EXPECT_EQ(failed.count(name), 1u) << "never made to fail: " << name;
  }
  for (const std::string& name : failed) {
    EXPECT_EQ(kSites.count(name), 1u) << "a call site without a rule: " << name;
  }
}

TEST(IoFaultSweep, EveryCallOfARunOnDiskFailsOnce) {
  sweep<DiskFolder>({Mode::kOnce});
}

// Removing the temporary WTR.CFG is the one call that only a failure reaches:
// when it fails too, the temporary file stays, but the old file is whole and
// the run goes on.
TEST(IoFaultSweep, AFailedRemovalOfTheTemporaryFileKeepsTheOldConfig) {
  for (const Op first : {Op::kWrite, Op::kSync, Op::kRename}) {
    SCOPED_TRACE(testing::opName(first));
    auto folder = sampleFolder<MemoryFolder>();
    FaultyFileSystem removal(folder->files());
    removal.failAt(Op::kRemove, 1);
    FaultyFileSystem files(static_cast<FileSystem&>(removal));
    files.failOn(kCfg, first, 1);

    const auto outcome = testing::convertWith(files, {"beispiel"});

    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.console.starts_with(kBanner + kConfigLine +
                                            " fehlgeschlagen\n"));
    EXPECT_EQ(removal.calls(Op::kRemove), 1);
    EXPECT_EQ(folder->file(kCfg), sampleFiles().at(kCfg));
    EXPECT_EQ(folder->names().size(), 7u);  // the six files and the temporary
  }
}

}  // namespace
}  // namespace wtr
