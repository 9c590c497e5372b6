// A power cut at any point of a run keeps every file whole. The run goes
// through a file system that records every operation that changes the disk
// (support/recording_file_system.h); a checker then builds every state of
// the disk that a power cut could leave, by the model below, and checks
// that nothing is lost in any of them.
//
// The model of what survives a power cut. The disk holds a folder of names,
// each naming a file, and the bytes of the files. The files that stood
// before the run are on the disk, whole. The run's operations reach the
// disk in the order it made them, and the power may fail after any of them:
// - Names. A name made, renamed, renamed to a name that was free, linked
//   or removed is on the disk for sure once the folder is synced after it;
//   syncing a file does not make its name last. Of the name operations since
//   the folder's last sync, any may be lost, each on its own; those that
//   survive take effect in the order they were made (as the kernel orders
//   them), and one whose source is gone, or whose new name is taken where
//   it must be free, does nothing.
// - Bytes. A file's writes are on the disk for sure once the file is synced
//   after them. The writes since a file's last sync may be lost or torn: the
//   checker takes such a file as of its last sync (all lost), with all of
//   them (none lost), with all but the first (an early one lost while later
//   ones are kept, as a disk may write out of order), and with all of them
//   but the last cut in half (torn).
// - Names and bytes are independent: a name may last while the bytes of its
//   file do not, and the other way round.
//
// Nothing is lost when, in every such state:
// - the old index and the old price file are untouched, and so is every
//   other file that stood before, but those a run replaces (BASE.NDX,
//   BASE.AKT, BASE.DPT, WTR.CFG): no backup is replaced or removed;
// - each file a run replaces is its old self or its new self; one that did
//   not stand before is absent or its new self, or, in a first conversion
//   (none of BASE.NDX, BASE.AKT and BASE.DPT stood before, and the run
//   leaves their new files to the system for speed), anything at all: the
//   next run makes them again;
// - every other name is a temporary file or a backup that the run makes,
//   whole;
// - the bytes of every file that stood before are under some name that is
//   not a temporary one.
//
// The runs: a first conversion, runs over the files of an earlier one, over
// earlier backups (with links and without), over the run's own output with
// a file the user changed, and beside an earlier new index alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/conversion_runner.h"
#include "support/faulty_file_system.h"
#include "support/files.h"
#include "support/memory_file_system.h"
#include "support/recording_file_system.h"
#include "support/sample_files.h"

namespace wtr {
namespace {

using testing::Files;
using testing::kEarlierBackups;
using testing::kEarlierOutputs;
using testing::kReplacedFiles;
using testing::sampleFiles;

using testing::ByteVector;
using testing::DiskOperation;
using testing::FaultyFileSystem;
using testing::MemoryFileSystem;
using testing::Op;
using testing::RecordingFileSystem;
using Kind = DiskOperation::Kind;

// What a run did and what the disk held before and after it.
struct RecordedRun {
  Files before;
  Files after;
  std::vector<DiskOperation> operations;
  // The files a run replaces.
  std::vector<std::string> replaced;
  // Those of them that the run may leave incomplete: the new files of a
  // first conversion, where none of them stood before.
  std::set<std::string> mayBeIncomplete = {};
};

struct Verdict {
  // The states built, and how many of them differ.
  std::int64_t states = 0;
  std::int64_t distinct = 0;
  // The first few ways something was lost.
  std::vector<std::string> violations;
};

std::uint64_t hashOf(const ByteVector& bytes) {
  return std::hash<std::string_view>()(std::string_view(
      reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// `bytes` with `write` applied, as a write after a seek does.
void applyWrite(ByteVector& bytes, const DiskOperation& write,
                std::size_t length) {
  const auto offset = static_cast<std::size_t>(write.offset);
  if (bytes.size() < offset + length) bytes.resize(offset + length, 0);
  std::copy_n(write.bytes.begin(), length, bytes.begin() + offset);
}

// What a file of the model holds.
struct ModelFile {
  ByteVector durable;
  // The writes since its last sync.
  std::vector<const DiskOperation*> pending;
};

// The contents a power cut may leave of `file`.
std::vector<ByteVector> variantsOf(const ModelFile& file) {
  std::vector<ByteVector> variants = {file.durable};
  const auto& pending = file.pending;
  if (pending.empty()) return variants;
  const auto applied = [&](std::size_t from, std::size_t to) {
    ByteVector bytes = file.durable;
    for (std::size_t k = from; k < to; ++k) {
      applyWrite(bytes, *pending[k], pending[k]->bytes.size());
    }
    return bytes;
  };
  variants.push_back(applied(0, pending.size()));
  if (pending.size() >= 2) variants.push_back(applied(1, pending.size()));
  ByteVector torn = applied(0, pending.size() - 1);
  applyWrite(torn, *pending.back(), pending.back()->bytes.size() / 2);
  variants.push_back(torn);
  std::vector<ByteVector> distinct;
  for (ByteVector& variant : variants) {
    if (std::find(distinct.begin(), distinct.end(), variant) ==
        distinct.end()) {
      distinct.push_back(std::move(variant));
    }
  }
  return distinct;
}

// Applies the name operation `op` to `names` (name to file), as a disk
// would: an operation whose source is gone or whose free name is taken
// does nothing.
void applyName(std::map<std::string, int>& names, const DiskOperation& op) {
  switch (op.kind) {
    case Kind::kCreate:
      names[op.name] = op.file;
      break;
    case Kind::kRename:
    case Kind::kRenameNew:
    case Kind::kLink: {
      const auto source = names.find(op.name);
      if (source == names.end()) break;
      if (op.kind != Kind::kRename && names.count(op.to) != 0) break;
      const int file = source->second;
      if (op.kind != Kind::kLink) names.erase(source);
      names[op.to] = file;
      break;
    }
    case Kind::kRemove:
      names.erase(op.name);
      break;
    default:
      break;
  }
}

bool isTemporary(const std::string& name) { return name.ends_with(".tmp"); }

class PowerCutChecker {
 public:
  explicit PowerCutChecker(const RecordedRun& run) : run_(run) {}

  Verdict check() {
    // The files that stood before are numbered -1, -2, ...
    std::map<std::string, int> names;
    std::map<int, ModelFile> files;
    int number = 0;
    for (const auto& [name, bytes] : run_.before) {
      names[name] = --number;
      files[number].durable = bytes;
    }
    std::vector<const DiskOperation*> pendingNames;
    checkAllStates(names, pendingNames, files);
    for (const DiskOperation& op : run_.operations) {
      ++position_;
      switch (op.kind) {
        case Kind::kCreate:
          files[op.file] = ModelFile();
          pendingNames.push_back(&op);
          break;
        case Kind::kWrite:
          files[op.file].pending.push_back(&op);
          break;
        case Kind::kSync: {
          ModelFile& file = files[op.file];
          for (const DiskOperation* write : file.pending) {
            applyWrite(file.durable, *write, write->bytes.size());
          }
          file.pending.clear();
          break;
        }
        case Kind::kSyncFolder:
          for (const DiskOperation* pending : pendingNames) {
            applyName(names, *pending);
          }
          pendingNames.clear();
          break;
        default:
          pendingNames.push_back(&op);
          break;
      }
      checkAllStates(names, pendingNames, files);
    }
    // With every operation on the disk, the model holds what the run left.
    for (const DiskOperation* pending : pendingNames) {
      applyName(names, *pending);
    }
    Files last;
    for (const auto& [name, file] : names) {
      ByteVector bytes = files[file].durable;
      for (const DiskOperation* write : files[file].pending) {
        applyWrite(bytes, *write, write->bytes.size());
      }
      last[name] = bytes;
    }
    EXPECT_EQ(last, run_.after) << "the model does not replay the run";
    verdict_.distinct = static_cast<std::int64_t>(seen_.size());
    return verdict_;
  }

 private:
  // Every state a power cut after the operations so far may leave.
  void checkAllStates(const std::map<std::string, int>& names,
                      const std::vector<const DiskOperation*>& pendingNames,
                      const std::map<int, ModelFile>& files) {
    ASSERT_LT(pendingNames.size(), 20u);
    std::map<int, std::vector<ByteVector>> variants;
    for (const auto& [number, file] : files) {
      variants[number] = variantsOf(file);
    }
    for (std::uint32_t kept = 0; kept < (1u << pendingNames.size()); ++kept) {
      std::map<std::string, int> state = names;
      for (std::size_t k = 0; k < pendingNames.size(); ++k) {
        if ((kept >> k & 1) != 0) applyName(state, *pendingNames[k]);
      }
      // Every choice of contents for the files that have names.
      std::vector<int> shown;
      for (const auto& [name, file] : state) {
        if (std::find(shown.begin(), shown.end(), file) == shown.end()) {
          shown.push_back(file);
        }
      }
      std::vector<std::size_t> choice(shown.size(), 0);
      for (;;) {
        std::map<int, const ByteVector*> contents;
        for (std::size_t k = 0; k < shown.size(); ++k) {
          contents[shown[k]] = &variants[shown[k]][choice[k]];
        }
        checkState(state, contents);
        std::size_t k = 0;
        while (k < shown.size() && ++choice[k] == variants[shown[k]].size()) {
          choice[k++] = 0;
        }
        if (k == shown.size()) break;
      }
    }
  }

  void violation(const std::string& what,
                 const std::map<std::string, int>& state) {
    if (verdict_.violations.size() >= 5) return;
    std::string names;
    for (const auto& [name, file] : state) {
      names += " " + name + "(" + std::to_string(file) + ")";
    }
    verdict_.violations.push_back(what + " after operation " +
                                  std::to_string(position_) +
                                  "; names:" + names);
  }

  void checkState(const std::map<std::string, int>& state,
                  const std::map<int, const ByteVector*>& contents) {
    ++verdict_.states;
    std::uint64_t hash = 0;
    for (const auto& [name, file] : state) {
      hash = hash * 1000003 ^ std::hash<std::string>()(name);
      hash = hash * 1000003 ^ hashOf(*contents.at(file));
    }
    if (!seen_.insert(hash).second) return;

    const auto bytesOf = [&](const std::string& name) -> const ByteVector* {
      const auto found = state.find(name);
      return found == state.end() ? nullptr : contents.at(found->second);
    };
    const auto isReplaced = [&](const std::string& name) {
      return std::find(run_.replaced.begin(), run_.replaced.end(), name) !=
             run_.replaced.end();
    };
    for (const auto& [name, bytes] : run_.before) {
      if (isReplaced(name)) continue;
      const ByteVector* now = bytesOf(name);
      if (now == nullptr || *now != bytes) {
        violation(name + ", which stood before, changed", state);
      }
    }
    for (const std::string& name : run_.replaced) {
      const ByteVector* now = bytesOf(name);
      const auto old = run_.before.find(name);
      const auto made = run_.after.find(name);
      const bool isNew =
          now != nullptr && made != run_.after.end() && *now == made->second;
      if (old != run_.before.end()) {
        if (now == nullptr || (*now != old->second && !isNew)) {
          violation(name + " is neither its old nor its new self", state);
        }
      } else if (now != nullptr && !isNew &&
                 run_.mayBeIncomplete.count(name) == 0) {
        violation(name + ", which did not stand before, is not whole", state);
      }
    }
    std::set<std::uint64_t> kept;
    for (const auto& [name, file] : state) {
      if (isTemporary(name)) continue;
      kept.insert(hashOf(*contents.at(file)));
      if (run_.before.count(name) != 0 || isReplaced(name)) continue;
      const auto made = run_.after.find(name);
      if (made == run_.after.end() || *contents.at(file) != made->second) {
        violation(name + " is neither a backup of the run nor whole", state);
      }
    }
    for (const auto& [name, bytes] : run_.before) {
      if (kept.count(hashOf(bytes)) == 0) {
        violation("what stood as " + name + " is lost", state);
      }
    }
  }

  const RecordedRun& run_;
  std::unordered_set<std::uint64_t> seen_;
  Verdict verdict_;
  std::size_t position_ = 0;
};

Verdict checkPowerCuts(const RecordedRun& run) {
  return PowerCutChecker(run).check();
}

// --- The runs --------------------------------------------------------------

const std::vector<std::string> kStockFiles = {"BEISPIEL.AKT", "BEISPIEL.DPT",
                                              "BEISPIEL.NDX"};

Files allFiles(const MemoryFileSystem& memory) {
  Files files;
  for (const std::string& name : memory.names()) {
    files[name] = *memory.file(name);
  }
  return files;
}

// Converts the sample in a folder that holds `before`; with `noLinks` the
// folder gives no file a second name.
RecordedRun recordRun(const Files& before, bool noLinks = false) {
  MemoryFileSystem memory;
  for (const auto& [name, bytes] : before) memory.setFile(name, bytes);
  RecordingFileSystem recording(memory);
  FaultyFileSystem files(recording);
  if (noLinks) files.failAt(Op::kLink, 1, true);
  const auto outcome = testing::convertWith(files, {"beispiel"});
  EXPECT_EQ(outcome.status, 0) << outcome.console << outcome.errors;
  RecordedRun run = {before, allFiles(memory), recording.operations(),
                     kReplacedFiles};
  if (std::none_of(
          kStockFiles.begin(), kStockFiles.end(),
          [&](const std::string& name) { return before.count(name) != 0; })) {
    run.mayBeIncomplete.insert(kStockFiles.begin(), kStockFiles.end());
  }
  return run;
}

Files withFiles(Files files, const Files& more) {
  for (const auto& [name, bytes] : more) files[name] = bytes;
  return files;
}

void expectNothingLost(const char* what, const RecordedRun& run) {
  SCOPED_TRACE(what);
  const Verdict verdict = checkPowerCuts(run);
  EXPECT_TRUE(verdict.violations.empty()) << verdict.violations.front();
  EXPECT_GT(verdict.distinct, 0);
  std::printf("[ power cut ] %s: %zu operations, %lld states, %lld distinct\n",
              what, run.operations.size(),
              static_cast<long long>(verdict.states),
              static_cast<long long>(verdict.distinct));
}

TEST(PowerCut, AFirstConversionLosesNothing) {
  const RecordedRun run = recordRun(sampleFiles());
  expectNothingLost("first conversion", run);
  // The stock files are not forced to disk, WTR.CFG, which stood before, is.
  int syncs = 0;
  for (const DiskOperation& op : run.operations) {
    syncs += op.kind == Kind::kSync ? 1 : 0;
  }
  EXPECT_EQ(syncs, 1);
}

TEST(PowerCut, RunsOverEarlierFilesAndBackupsLoseNothing) {
  const Files earlier = withFiles(sampleFiles(), kEarlierOutputs);
  expectNothingLost("over an earlier conversion", recordRun(earlier));
  const Files backups = withFiles(earlier, kEarlierBackups);
  expectNothingLost("over earlier backups", recordRun(backups));
  expectNothingLost("over earlier backups, without links",
                    recordRun(backups, /*noLinks=*/true));
  expectNothingLost(
      "beside an earlier new index alone",
      recordRun(
          withFiles(sampleFiles(),
                    {{"BEISPIEL.NDX", kEarlierOutputs.at("BEISPIEL.NDX")}})));
}

TEST(PowerCut, ARunOverItsOwnOutputWithAChangedFileLosesNothing) {
  Files first = recordRun(sampleFiles()).after;
  first["BEISPIEL.AKT"].back() ^= 0x5A;
  const RecordedRun run = recordRun(first);
  expectNothingLost("over its own output, the AKT file changed", run);
  // Only the changed file is replaced.
  int renames = 0;
  for (const DiskOperation& op : run.operations) {
    renames += op.kind == Kind::kRename ? 1 : 0;
  }
  EXPECT_EQ(renames, 1);
}

// The checker finds what a commit in another order would lose: a file
// renamed over the old one before the backup's name is on the disk, or
// before its own bytes are.
TEST(PowerCut, TheCheckerFindsACommitInTheWrongOrder) {
  const ByteVector old = {'a', 'l', 't'};
  const ByteVector made = {'n', 'e', 'u'};
  const auto write = [&](int file) {
    return DiskOperation::write(file, 0, made);
  };
  const DiskOperation create = DiskOperation::create(1, "t.tmp");
  const DiskOperation link =
      DiskOperation::onNames(Kind::kLink, "A.NDX", "A.NDX.BAK");
  const DiskOperation rename =
      DiskOperation::onNames(Kind::kRename, "t.tmp", "A.NDX");
  const DiskOperation renameAway =
      DiskOperation::onNames(Kind::kRename, "A.NDX", "A.NDX.BAK");
  const DiskOperation sync = DiskOperation::sync(1);
  const DiskOperation syncFolder =
      DiskOperation::onNames(Kind::kSyncFolder, "");
  const struct {
    const char* what;
    std::vector<DiskOperation> operations;
    bool loses;
  } cases[] = {
      {"the backup's name synced before the rename",
       {create, write(1), sync, link, syncFolder, rename, syncFolder},
       false},
      {"no sync of the folder between backup and rename",
       {create, write(1), sync, link, rename, syncFolder},
       true},
      {"the new file not synced before the rename",
       {create, write(1), link, syncFolder, rename, syncFolder},
       true},
      {"the old file renamed away instead of linked",
       {create, write(1), sync, renameAway, rename, syncFolder},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordedRun run = {{{"A.NDX", old}},
                             {{"A.NDX", made}, {"A.NDX.BAK", old}},
                             c.operations,
                             {"A.NDX"}};
    const Verdict verdict = checkPowerCuts(run);
    EXPECT_EQ(!verdict.violations.empty(), c.loses)
        << (verdict.violations.empty() ? "" : verdict.violations.front());
  }
}

}  // namespace
}  // namespace wtr
