// Every file operation of a whole run made to fail, one after the other: the
// calls of a clean conversion of the bundled sample (WTR.CFG in the old
// layout, holdings, list records) are recorded, then each is made to fail
// once, from then on for its file, and from then on for every file. What the
// run must print follows from where the failing call stands in the
// converter, its call site, by the rules in kSites. What it leaves follows
// from the renames of the clean run that came before the failure: a file is
// its new self exactly when its rename was made (or when a failed comparison
// made an unchanged file count as changed), its old self otherwise; each file
// that was replaced is kept under its backup's name, every file that stood
// before stays as it was, and nothing else is left but a temporary file
// whose removal was made to fail.
//
// The sweep runs in a fresh folder, in one that holds the files of an
// earlier conversion, in one that holds backups as well, in one where links
// fail (every backup is a copy), and in one that holds exactly what the run
// writes (nothing is replaced).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "formats/file_names.h"
#include "platform/file_system.h"
#include "support/console_texts.h"
#include "support/conversion_runner.h"
#include "support/faulty_file_system.h"
#include "support/files.h"
#include "support/memory_file_system.h"
#include "support/sample_files.h"

namespace wtr {
namespace {

using testing::Files;
using testing::kEarlierBackups;
using testing::kEarlierOutputs;
using testing::kReplacedFiles;
using testing::sampleFiles;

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

// The folders a sweep runs in.
enum class FolderKind {
  kFresh,        // the sample alone
  kEarlier,      // and the (different) files of an earlier conversion
  kWithBackups,  // and backups of them, named in any letter case
  kNoLinks,      // the same, where no file gets a second name
  kUnchanged,    // what a first run leaves: a new run writes the same
};

const char* kindName(FolderKind kind) {
  switch (kind) {
    case FolderKind::kFresh:
      return "fresh folder";
    case FolderKind::kEarlier:
      return "over an earlier conversion";
    case FolderKind::kWithBackups:
      return "over earlier backups";
    case FolderKind::kNoLinks:
      return "over earlier backups, without links";
    case FolderKind::kUnchanged:
      return "over its own output";
  }
  return "";
}

// The name a run keeps the replaced `file` under in a folder of `kind`.
std::string backupIn(FolderKind kind, const std::string& file) {
  if (kind != FolderKind::kWithBackups && kind != FolderKind::kNoLinks) {
    return file +
           (kind == FolderKind::kUnchanged && file == kCfg ? ".2.BAK" : ".BAK");
  }
  // Above "beispiel.ndx.7.bak".
  return file + (file == kNdx ? ".8.BAK" : ".2.BAK");
}

// What a failure at a call site does to the run.
enum class Effect {
  kNone,           // nothing: the file was only read, or the work is done
  kRemoval,        // nothing, but a temporary file stays
  kChanged,        // the comparison fails: the file counts as changed
  kConfigSkipped,  // WTR.CFG is left as it is, silently
  kConfigFailed,   // WTR.CFG is left as it is, the line says so
  kAbort,          // the run ends with `message`
};

struct Site {
  std::string name;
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

// The steps that every replaced file goes through after it is written, by
// what their failure does: `failed` for the file's own failure. The files
// are read to be compared when they have the same size; the folder is
// synced before the renames for the first file that is kept (in the
// sweep's folders WTR.CFG and the AKT file).
std::vector<Site> replacementSites(const std::string& file, Effect failed,
                                   const std::string& message,
                                   bool readsToCompare, bool firstKept) {
  std::vector<Site> sites = {
      {"compare: open the old file", Effect::kChanged},
      {"compare: size of the new file", Effect::kChanged},
      {"compare: size of the old file", Effect::kChanged},
      {"compare: close the old file", Effect::kNone},
      {"list the folder for the backup", failed, message},
      // Without a second name the backup is a copy.
      {"link the backup", Effect::kNone},
      {"copy: open the old file", failed, message},
      {"copy: read the old file", failed, message},
      {"copy: close the old file", Effect::kNone},
      {"copy: create the copy", failed, message},
      {"copy: write the copy", failed, message},
      {"copy: sync the copy", failed, message},
      {"copy: close the copy", failed, message},
      {"copy: rename the copy to the backup", failed, message},
      {"rename over the old file", failed, message},
  };
  if (firstKept) {
    sites.push_back({"sync the folder before the renames", failed, message});
  }
  if (readsToCompare) {
    sites.push_back({"compare: read the new file", Effect::kChanged});
    sites.push_back({"compare: read the old file", Effect::kChanged});
  }
  for (Site& site : sites) site.name = file + ": " + site.name;
  return sites;
}

// Every file operation in the converter's source, by what it does.
const std::map<std::string, Site> kSites = [] {
  const Effect abort = Effect::kAbort;
  std::vector<Site> sites = {
      {"WTR.CFG: open for reading", Effect::kConfigSkipped},
      {"WTR.CFG: read", Effect::kConfigSkipped},
      {"WTR.CFG: close after reading", Effect::kNone},
      {"WTR.CFG: create the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: write the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: sync the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: close the temporary file", Effect::kConfigFailed},
      {"WTR.CFG: sync the folder after the renames", Effect::kNone},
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
      {"AKT file: sync the folder after the renames", Effect::kNone},
      {"depot file: create the temporary file", abort, kDptNotWritten},
      {"depot file: write the header", abort, kDptNotWritten},
      {"depot file: write the entries", abort, kDptNotWritten},
      {"depot file: sync", abort, kDptNotWritten},
      {"depot file: close", abort, kDptNotWritten},
      {"new index: create the temporary file", abort, kNdxNotSaved},
      {"new index: write the header", abort, kNdxNotSaved},
      {"new index: write the records", abort, kNdxNotSaved},
      {"new index: sync", abort, kNdxNotSaved},
      {"new index: close", abort, kNdxNotSaved},
      {"temporary file: remove", Effect::kRemoval},
      {"leftover temporary files: list the folder", Effect::kNone},
  };
  const auto add = [&](const std::vector<Site>& more) {
    sites.insert(sites.end(), more.begin(), more.end());
  };
  add(replacementSites("WTR.CFG", Effect::kConfigFailed, "", false, true));
  add(replacementSites("AKT file", abort, kRowNotSaved, true, true));
  add(replacementSites("depot file", abort, kDptNotWritten, true, false));
  add(replacementSites("new index", abort, kNdxNotSaved, true, false));
  std::map<std::string, Site> byName;
  for (const Site& site : sites) byName.emplace(site.name, site);
  return byName;
}();

using Log = std::vector<FaultyFileSystem::Call>;

// The file a name belongs to: one of kReplacedFiles, or a backup of one.
std::optional<std::string> replacedFileOf(const std::string& path) {
  for (const std::string& file : kReplacedFiles) {
    if (path == file) return file;
    if (path.size() > file.size() + 4 &&
        equalIgnoringAsciiCase(path.substr(0, file.size() + 1), file + ".") &&
        equalIgnoringAsciiCase(path.substr(path.size() - 4), ".BAK")) {
      return file;
    }
  }
  return std::nullopt;
}

// The name of a call site by the file it belongs to.
std::string fileOf(const std::string& path) {
  if (path == kIdx) return "old index";
  if (path == kWtr) return "old price file";
  const std::optional<std::string> file = replacedFileOf(path);
  if (!file) return "temporary file";
  if (*file == kAkt) return "AKT file";
  if (*file == kDpt) return "depot file";
  if (*file == kNdx) return "new index";
  return "WTR.CFG";
}

// What an open file is to the converter.
enum class Role { kReading, kNew, kCompared, kCopied, kCopy };

// The role of the file that call `k` was made on.
Role roleOf(const Log& log, std::size_t k) {
  std::size_t opened = 0;
  while (log[opened].file != log[k].file) ++opened;
  const std::string& path = log[opened].path;
  bool created = false;
  bool read = false;
  bool linked = false;
  for (std::size_t j = 0; j < opened; ++j) {
    if (log[j].path != path) continue;
    created = created || log[j].op == Op::kCreateTemporary;
    read = read || log[j].op == Op::kOpenForReading;
    linked = linked || log[j].op == Op::kLink;
  }
  if (log[opened].op == Op::kCreateTemporary) {
    return created ? Role::kCopy : Role::kNew;
  }
  if (path == kCfg && !read) return Role::kReading;
  return linked ? Role::kCopied : Role::kCompared;
}

// The call site of call `k` of a clean run's `log`.
std::string siteOf(const Log& log, std::size_t k) {
  const FaultyFileSystem::Call& call = log[k];
  // Once the run has ended, the folder is looked through for the temporary
  // files of earlier runs.
  if (call.op == Op::kListFolder && isTemporaryName(call.path)) {
    return "leftover temporary files: list the folder";
  }
  const std::string file = fileOf(call.path) + ": ";
  const bool config = call.path == kCfg;
  if (call.path == kIdx || call.path == kWtr) {
    switch (call.op) {
      case Op::kOpenForReading:
        return file + "open";
      case Op::kRead: {
        if (call.path == kWtr) return file + "read a block";
        bool earlier = false;
        for (std::size_t j = 0; j < k; ++j) {
          earlier = earlier || (log[j].op == Op::kRead && log[j].path == kIdx);
        }
        return file + (earlier ? "read the records" : "read the header");
      }
      case Op::kSeek:
        return file + "seek to a block";
      default:
        return file + testing::opName(call.op);
    }
  }
  if (call.file == 0) {
    switch (call.op) {
      case Op::kListFolder:
        return file + "list the folder for the backup";
      case Op::kLink:
        return file + "link the backup";
      case Op::kRenameNew:
        return file + "copy: rename the copy to the backup";
      case Op::kRename:
        return file + "rename over the old file";
      case Op::kSyncDirectory:
        // Before a rename of its own group (WTR.CFG, or the stock file).
        for (std::size_t j = k + 1; j < log.size(); ++j) {
          if (log[j].op == Op::kRename && (log[j].path == kCfg) == config) {
            return file + "sync the folder before the renames";
          }
        }
        return file + "sync the folder after the renames";
      default:
        return file + testing::opName(call.op);
    }
  }
  // The calls on the same file before and after this one.
  int writesBefore = 0;
  std::size_t lastWrite = 0;
  bool laterSeekBeforeLastWrite = false;
  for (std::size_t j = 0; j < log.size(); ++j) {
    if (log[j].file != call.file) continue;
    if (log[j].op == Op::kWrite) {
      lastWrite = j;
      if (j < k) ++writesBefore;
    }
  }
  for (std::size_t j = k + 1; j < lastWrite; ++j) {
    laterSeekBeforeLastWrite =
        laterSeekBeforeLastWrite ||
        (log[j].file == call.file && log[j].op == Op::kSeek);
  }
  switch (roleOf(log, k)) {
    case Role::kReading:
      if (call.op == Op::kOpenForReading) return file + "open for reading";
      if (call.op == Op::kClose) return file + "close after reading";
      return file + "read";
    case Role::kCompared:
      if (call.op == Op::kOpenForReading)
        return file + "compare: open the old file";
      if (call.op == Op::kClose) return file + "compare: close the old file";
      if (call.op == Op::kSize) return file + "compare: size of the old file";
      return file + "compare: read the old file";
    case Role::kCopied:
      if (call.op == Op::kOpenForReading)
        return file + "copy: open the old file";
      if (call.op == Op::kClose) return file + "copy: close the old file";
      return file + "copy: read the old file";
    case Role::kCopy:
      switch (call.op) {
        case Op::kCreateTemporary:
          return file + "copy: create the copy";
        case Op::kWrite:
          return file + "copy: write the copy";
        case Op::kSync:
          return file + "copy: sync the copy";
        default:
          return file + "copy: close the copy";
      }
    case Role::kNew:
      break;
  }
  switch (call.op) {
    case Op::kCreateTemporary:
      return file + "create the temporary file";
    case Op::kSize:
      return file + "compare: size of the new file";
    case Op::kRead:
      return file + "compare: read the new file";
    case Op::kSync:
      return file + (config ? "sync the temporary file" : "sync");
    case Op::kClose:
      return file + (config ? "close the temporary file" : "close");
    case Op::kSeek:
      if (k > lastWrite) return file + "compare: read the new file";
      // The date table is written last.
      return file + (laterSeekBeforeLastWrite ? "seek to a row"
                                              : "seek to the date table");
    case Op::kWrite:
      if (config) return file + "write the temporary file";
      if (call.path == kAkt) {
        return file + (k < lastWrite ? "write a row" : "write the date table");
      }
      if (call.path == kDpt) {
        return file +
               (writesBefore == 0 ? "write the header" : "write the entries");
      }
      return file +
             (writesBefore == 0 ? "write the header" : "write the records");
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
  // The files that the run puts in place by a rename.
  std::set<std::string> renamed;
  // Whether a temporary file may stay.
  bool removalFailed = false;
};

// Walks the clean run from the failing call `k` on: every call that fails
// takes effect by its site, until one ends the run. After WTR.CFG failed, the
// rest of its calls do not happen. The renames that are made are those of
// the clean run that neither fail nor come after the end, and those of the
// files that a failed comparison made count as changed.
Expected expectedOutcome(const Log& log, std::size_t k, Mode mode,
                         const std::string& cleanConfigLine) {
  Expected expected;
  expected.configLine = cleanConfigLine;
  bool configDone = false;
  std::set<std::string> changed;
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
      case Effect::kRemoval:
        expected.removalFailed = true;
        break;
      case Effect::kChanged:
        changed.insert(*replacedFileOf(log[j].path));
        break;
      case Effect::kConfigSkipped:
        expected.configLine.clear();
        configDone = true;
        break;
      case Effect::kConfigFailed:
        expected.configLine = kConfigLine + " fehlgeschlagen\n";
        configDone = true;
        changed.erase(kCfg);
        break;
      case Effect::kAbort:
        expected.abort = site;
        return expected;
    }
  }
  expected.renamed.insert(changed.begin(), changed.end());
  return expected;
}

// A folder for one run: in memory or on disk.
class Folder {
 public:
  virtual ~Folder() = default;
  virtual FileSystem& files() = 0;
  virtual void put(const std::string& name, const ByteVector& bytes) = 0;
  virtual Files all() = 0;
};

class MemoryFolder final : public Folder {
 public:
  FileSystem& files() override { return memory_; }
  void put(const std::string& name, const ByteVector& bytes) override {
    memory_.setFile(name, bytes);
  }
  Files all() override {
    Files files;
    for (const std::string& name : memory_.names()) {
      files[name] = *memory_.file(name);
    }
    return files;
  }

 private:
  MemoryFileSystem memory_;
};

class DiskFolder final : public Folder {
 public:
  FileSystem& files() override { return *disk_; }
  void put(const std::string& name, const ByteVector& bytes) override {
    testing::writeFile(dir_ / name, bytes);
  }
  Files all() override {
    Files files;
    for (const std::string& name : testing::listFolder(dir_.path())) {
      files[name] = testing::readFile(dir_ / name);
    }
    return files;
  }

 private:
  testing::TempDir dir_;
  std::unique_ptr<FileSystem> disk_ = newSystemFileSystem(dir_.path());
};

// What a first run in the sample's folder leaves there.
const Files& firstRunFiles() {
  static const Files files = [] {
    MemoryFolder folder;
    for (const auto& [name, bytes] : sampleFiles()) folder.put(name, bytes);
    const auto outcome = testing::convertWith(folder.files(), {"beispiel"});
    EXPECT_EQ(outcome.status, 0) << outcome.console;
    return folder.all();
  }();
  return files;
}

// A folder of `kind`, with its file system (which refuses links in a
// folder without them).
template <typename F>
struct SweepFolder {
  explicit SweepFolder(FolderKind kind) {
    const Files& files =
        kind == FolderKind::kUnchanged ? firstRunFiles() : sampleFiles();
    for (const auto& [name, bytes] : files) folder.put(name, bytes);
    if (kind == FolderKind::kEarlier || kind == FolderKind::kWithBackups ||
        kind == FolderKind::kNoLinks) {
      for (const auto& [name, bytes] : kEarlierOutputs) folder.put(name, bytes);
    }
    if (kind == FolderKind::kWithBackups || kind == FolderKind::kNoLinks) {
      for (const auto& [name, bytes] : kEarlierBackups) folder.put(name, bytes);
    }
    if (kind == FolderKind::kNoLinks) noLinks.failAt(Op::kLink, 1, true);
  }
  FileSystem& files() { return noLinks; }

  F folder;
  FaultyFileSystem noLinks{folder.files()};
};

struct CleanRun {
  Log log;
  std::string configLine;  // what it prints after the banner for WTR.CFG
  std::string rest;        // and after that
  Files before;
  Files after;
};

template <typename F>
CleanRun cleanRun(FolderKind kind) {
  SweepFolder<F> sweep(kind);
  CleanRun clean;
  clean.before = sweep.folder.all();
  FaultyFileSystem files(sweep.files());
  const auto outcome = testing::convertWith(files, {"beispiel"});
  EXPECT_EQ(outcome.status, 0) << outcome.console;
  clean.log = files.log();
  clean.after = sweep.folder.all();
  const std::size_t announced = outcome.console.find("\nAktiendatei");
  const std::size_t banner = std::string(kBanner).size();
  EXPECT_NE(announced, std::string::npos);
  clean.configLine = outcome.console.substr(banner, announced - banner);
  clean.rest = outcome.console.substr(announced);
  // A clean run keeps what it replaces, and leaves every other file as it
  // stood.
  for (const std::string& name : kReplacedFiles) {
    const auto old = clean.before.find(name);
    if (old == clean.before.end() || clean.after.at(name) == old->second) {
      continue;
    }
    EXPECT_EQ(clean.after[backupIn(kind, name)], old->second) << name;
  }
  for (const auto& [name, bytes] : clean.before) {
    if (replacedFileOf(name) != name) {
      EXPECT_EQ(clean.after[name], bytes) << name;
    }
  }
  return clean;
}

// Makes every call of a clean run fail in every mode and checks each run;
// returns the call sites that were made to fail.
template <typename F>
std::set<std::string> sweep(const std::vector<Mode>& modes, FolderKind kind) {
  SCOPED_TRACE(kindName(kind));
  const CleanRun clean = cleanRun<F>(kind);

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
    if (kSites.count(site) == 0) continue;

    for (const Mode mode : modes) {
      SCOPED_TRACE("call " + std::to_string(k) + ", " + site + ", " +
                   modeName(mode));
      SweepFolder<F> folder(kind);
      FaultyFileSystem files(folder.files());
      if (mode == Mode::kFromThenOnForEveryFile) {
        files.failAt(call.op, nthOverall, true);
      } else {
        files.failOn(call.path, call.op, nthOnFile,
                     mode == Mode::kFromThenOnForTheFile);
      }
      const auto outcome = testing::convertWith(files, {"beispiel"});
      const Expected expected =
          expectedOutcome(clean.log, k, mode, clean.configLine);

      // The console: what a clean run prints, up to the failure.
      const std::string full = kBanner + expected.configLine + clean.rest;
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
      } else if (expected.configLine.ends_with(" fehlgeschlagen\n")) {
        // A WTR.CFG left unconverted makes the run's end one with warnings.
        const std::string succeeded = "\nWTR3TO35 erfolgreich beendet.\n";
        EXPECT_TRUE(full.ends_with(succeeded));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.console,
                  full.substr(0, full.size() - succeeded.size()) +
                      "\nWTR3TO35 mit Warnungen beendet.\n");
      } else {
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.console, full);
      }

      // Every file that stood before is as it was, but a file that the run
      // replaced, which is then its new self and kept as its backup; no
      // other file is left.
      Files expectedFiles = clean.before;
      for (const std::string& name : expected.renamed) {
        const auto old = clean.before.find(name);
        if (old != clean.before.end()) {
          expectedFiles[backupIn(kind, name)] = old->second;
        }
        expectedFiles[name] = clean.after.at(name);
      }
      Files left = folder.folder.all();
      if (expected.removalFailed) {
        std::erase_if(left, [](const auto& file) {
          return file.first.ends_with(".tmp");
        });
      }
      for (const auto& [name, bytes] : expectedFiles) {
        const auto found = left.find(name);
        if (found == left.end()) {
          ADD_FAILURE() << "missing: " << name;
        } else if (found->second != bytes) {
          ADD_FAILURE() << name << " is not as expected";
        }
      }
      for (const auto& [name, bytes] : left) {
        EXPECT_EQ(expectedFiles.count(name), 1u) << "left behind: " << name;
      }
    }
  }
  return failedSites;
}

const std::vector<FolderKind> kKinds = {
    FolderKind::kFresh, FolderKind::kEarlier, FolderKind::kWithBackups,
    FolderKind::kNoLinks, FolderKind::kUnchanged};

TEST(IoFaultSweep, EveryCallOfARunFailsOnceAndFromThenOn) {
  const std::vector<Mode> modes = {Mode::kOnce, Mode::kFromThenOnForTheFile,
                                   Mode::kFromThenOnForEveryFile};
  std::set<std::string> failed;
  for (const FolderKind kind : kKinds) {
    const std::set<std::string> sites = sweep<MemoryFolder>(modes, kind);
    failed.insert(sites.begin(), sites.end());
  }
  // Every call site is in one of the clean runs.
  for (const auto& [name, site] : kSites) {
    EXPECT_EQ(failed.count(name), 1u) << "never made to fail: " << name;
  }
  for (const std::string& name : failed) {
    EXPECT_EQ(kSites.count(name), 1u) << "a call site without a rule: " << name;
  }
}

// On the disk, in the folders whose names and links the system itself
// handles (each run there forces files to disk, which takes its time).
TEST(IoFaultSweep, EveryCallOfARunOnDiskFailsOnce) {
  for (const FolderKind kind :
       {FolderKind::kFresh, FolderKind::kWithBackups, FolderKind::kUnchanged}) {
    sweep<DiskFolder>({Mode::kOnce}, kind);
  }
}

// Removing the temporary WTR.CFG is a call that only a failure reaches: when
// it fails too, the temporary file stays, but the old file is whole and the
// run goes on.
TEST(IoFaultSweep, AFailedRemovalOfTheTemporaryFileKeepsTheOldConfig) {
  for (const Op first : {Op::kWrite, Op::kSync, Op::kRename}) {
    SCOPED_TRACE(testing::opName(first));
    SweepFolder<MemoryFolder> folder(FolderKind::kFresh);
    FaultyFileSystem removal(folder.files());
    removal.failAt(Op::kRemove, 1, true);
    FaultyFileSystem files(static_cast<FileSystem&>(removal));
    files.failOn(kCfg, first, 1);

    const auto outcome = testing::convertWith(files, {"beispiel"});

    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.console.starts_with(kBanner + kConfigLine +
                                            " fehlgeschlagen\n"));
    EXPECT_TRUE(
        outcome.console.ends_with("\nWTR3TO35 mit Warnungen beendet.\n"));
    EXPECT_GE(removal.calls(Op::kRemove), 1);
    const Files after = folder.folder.all();
    EXPECT_EQ(after.at(kCfg), sampleFiles().at(kCfg));
    // The six files and the temporary one; after a failed rename the backup
    // could not be removed either, and is the old file's second name.
    EXPECT_EQ(after.size(), first == Op::kRename ? 8u : 7u);
    if (first == Op::kRename) {
      EXPECT_EQ(after.at("WTR.CFG.BAK"), sampleFiles().at(kCfg));
      EXPECT_NE(outcome.errors.find("wtr3to35: WTR.CFG.BAK: remove: "
                                    "eingestreuter Fehler\n"),
                std::string::npos)
          << outcome.errors;
    }
  }
}

}  // namespace
}  // namespace wtr
