#include "replacement/replacement.h"

#include <algorithm>
#include <cstdint>

#include "replacement/backup_names.h"
#include "replacement/replacement_texts.h"

namespace wtr {
namespace {

// The waits before a call that failed with kInUse is tried again: doubling
// from the first, at most the longest each, until they add up to the limit.
// Virus scanners and indexers hold a new file for some milliseconds, rarely
// for a second.
constexpr int kFirstPause = 10;
constexpr int kLongestPause = 500;
constexpr int kPauseLimit = 2000;

// How often a backup name is chosen anew when another program took the last
// one between the listing and the link.
constexpr int kNameAttempts = 10;

// Calls `call` until it no longer fails with kInUse or the waits reach
// their limit.
template <typename Call>
Status retried(FileSystem& files, Call call) {
  Status status = call();
  int tries = 1;
  int waited = 0;
  for (int pause = kFirstPause;
       status.code() == Status::Code::kInUse && waited < kPauseLimit;
       pause = std::min(2 * pause, kLongestPause)) {
    files.pause(pause);
    waited += pause;
    ++tries;
    status = call();
  }
  if (status.code() == Status::Code::kInUse && tries > 1) {
    return Status::inUse(status.reason() +
                         replacement_texts::tries(tries, waited));
  }
  return status;
}

// `status` with `what` in front of its reason, and `name` after `what`
// when there is one.
Status about(std::string_view what, const Status& status,
             std::string_view name = {}) {
  std::string told(what);
  if (!name.empty()) told += " " + std::string(name);
  return status.retold(told + ": " + status.reason());
}

// Whether `a` and `b` hold the same bytes, read from their starts.
bool sameContents(File& a, File& b) {
  std::int64_t sizeA = 0;
  std::int64_t sizeB = 0;
  if (!a.size(sizeA).ok() || !b.size(sizeB).ok() || sizeA != sizeB) {
    return false;
  }
  if (!a.seek(0).ok() || !b.seek(0).ok()) return false;
  std::vector<std::uint8_t> bufferA(1 << 16);
  std::vector<std::uint8_t> bufferB(bufferA.size());
  for (std::int64_t left = sizeA; left > 0;) {
    std::size_t gotA = 0;
    std::size_t gotB = 0;
    if (!a.read(bufferA, gotA).ok() || !b.read(bufferB, gotB).ok() ||
        gotA != gotB || gotA == 0 ||
        !std::equal(bufferA.begin(), bufferA.begin() + gotA, bufferB.begin())) {
      return false;
    }
    left -= static_cast<std::int64_t>(gotA);
  }
  return true;
}

}  // namespace

Replacement::Replacement(FileSystem& files,
                         const std::vector<std::string>& together)
    : files_(files) {
  std::string name;
  for (const std::string& target : together) {
    forced_ = forced_ || files_.matchFile(target, name);
  }
}

Replacement::~Replacement() {
  if (!committed_) discard();
}

Replacement::Entry* Replacement::find(const std::string& target) {
  for (Entry& entry : entries_) {
    if (entry.target == target) return &entry;
  }
  return nullptr;
}

Status Replacement::open(const std::string& target, File*& file) {
  Entry entry;
  entry.target = target;
  if (!files_.matchFile(target, entry.replaced)) entry.replaced.clear();
  forced_ = forced_ || !entry.replaced.empty();
  Status status = files_.createTemporary(target, entry.tempPath, entry.file);
  if (!status.ok()) return status;
  file = entry.file.get();
  entries_.push_back(std::move(entry));
  return Status();
}

// A file that cannot be read for the comparison counts as different: it is
// then replaced, and kept.
bool Replacement::sameAsReplaced(Entry& entry) {
  if (entry.replaced.empty()) return false;
  std::unique_ptr<File> old;
  if (!files_.openForReading(entry.replaced, old).ok()) return false;
  const bool same = sameContents(*entry.file, *old);
  (void)old->close();
  return same;
}

Status Replacement::finish(const std::string& target) {
  Entry* entry = find(target);
  if (entry == nullptr || entry->file == nullptr) {
    return Status::ioError(std::string(replacement_texts::kNoNewFileOpen));
  }
  entry->unchanged = sameAsReplaced(*entry);
  Status status;
  if (forced_ && !entry->unchanged) status = entry->file->sync();
  if (status.ok()) status = entry->file->close();
  entry->file.reset();
  return status;
}

Status Replacement::copyAs(const std::string& path, const std::string& name) {
  std::unique_ptr<File> from;
  Status status = files_.openForReading(path, from);
  if (!status.ok()) return status;
  // Made as a replacement of `path` would be: with its permissions.
  std::string temp;
  std::unique_ptr<File> to;
  status = files_.createTemporary(path, temp, to);
  if (!status.ok()) return status;
  status = copyRest(*from, *to);
  if (status.ok()) status = to->sync();
  const Status closed = to->close();
  if (status.ok()) status = closed;
  (void)from->close();
  if (status.ok()) {
    status = retried(files_, [&] { return files_.renameNew(temp, name); });
  }
  if (!status.ok()) (void)files_.remove(temp);
  return status;
}

Status Replacement::keep(Entry& entry) {
  std::vector<std::string> names;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    names.clear();
    Status status = files_.listFolder(entry.replaced, names);
    if (!status.ok()) return about(replacement_texts::kBackup, status);
    const std::string name = backupName(entry.replaced, names);
    // A second name for the old file costs no copy, and no space.
    entry.linkFailure = Status();
    status = retried(files_, [&] { return files_.link(entry.replaced, name); });
    if (status.code() == Status::Code::kExists) continue;
    if (!status.ok()) {
      entry.linkFailure = status;
      status = copyAs(entry.replaced, name);
      if (status.code() == Status::Code::kExists) continue;
    }
    if (!status.ok()) {
      return about(replacement_texts::kBackupAs, status, name);
    }
    entry.backup = name;
    return Status();
  }
  return Status::exists(std::string(replacement_texts::kEveryNameTaken));
}

void Replacement::dropBackups(std::size_t first) {
  for (std::size_t k = first; k < entries_.size(); ++k) {
    Entry& entry = entries_[k];
    if (entry.backup.empty()) continue;
    const Status removed = files_.remove(entry.backup);
    if (!removed.ok()) leftovers_.push_back({entry.backup, removed});
    entry.backup.clear();
  }
}

Status Replacement::commit(std::size_t& failed) {
  for (failed = 0; failed < entries_.size(); ++failed) {
    if (entries_[failed].file != nullptr) {
      return Status::ioError(std::string(replacement_texts::kNewFileStillOpen));
    }
  }
  // The backups, all made before anything is renamed, so that a failure
  // here changes nothing.
  std::size_t firstKept = entries_.size();
  for (failed = 0; failed < entries_.size(); ++failed) {
    Entry& entry = entries_[failed];
    if (entry.replaced.empty() || entry.unchanged) continue;
    const Status status = keep(entry);
    if (!status.ok()) {
      dropBackups(0);
      return status;
    }
    firstKept = std::min(firstKept, failed);
  }
  // No file is replaced before the names of the backups that keep it are
  // on the disk: a crash could otherwise keep the rename and lose the
  // backup.
  if (firstKept < entries_.size()) {
    failed = firstKept;
    const Entry& entry = entries_[firstKept];
    const Status status = files_.syncDirectory(entry.target);
    if (!status.ok()) {
      const Status failure =
          about(replacement_texts::kBackup, status, entry.backup);
      dropBackups(0);
      return failure;
    }
  }
  bool renamed = false;
  for (failed = 0; failed < entries_.size(); ++failed) {
    Entry& entry = entries_[failed];
    ReplacedFile outcome;
    outcome.target = entry.target;
    outcome.file = entry.replaced.empty() ? entry.target : entry.replaced;
    if (entry.unchanged) {
      outcome.kind = ReplacedFile::Kind::kUnchanged;
      const Status removed = files_.remove(entry.tempPath);
      if (!removed.ok()) leftovers_.push_back({entry.tempPath, removed});
      entry.tempPath.clear();
      outcomes_.push_back(outcome);
      continue;
    }
    const Status status = retried(
        files_, [&] { return files_.rename(entry.tempPath, entry.target); });
    if (!status.ok()) {
      dropBackups(failed);
      return status;
    }
    entry.tempPath.clear();
    renamed = true;
    if (!entry.replaced.empty()) {
      outcome.kind = ReplacedFile::Kind::kReplaced;
      outcome.backup = entry.backup;
      outcome.linkFailure = entry.linkFailure;
    }
    outcomes_.push_back(outcome);
  }
  committed_ = true;
  // Every file is in place; forcing the folder makes the renames last
  // through a crash. The new files of a first conversion were not forced to
  // disk either.
  if (renamed && forced_) {
    folderSynced_ = files_.syncDirectory(entries_.front().target);
  }
  return Status();
}

void Replacement::discard() {
  for (Entry& entry : entries_) {
    entry.file.reset();
    if (!entry.tempPath.empty()) (void)files_.remove(entry.tempPath);
  }
  entries_.clear();
}

Status replaceFile(FileSystem& files, const std::string& path,
                   ConstBytes contents, SingleReplacement& result) {
  result = SingleReplacement();
  result.file.target = path;
  Replacement replacement(files, {path});
  File* file = nullptr;
  Status status = replacement.open(path, file);
  if (status.ok()) status = file->write(contents);
  if (status.ok()) status = replacement.finish(path);
  std::size_t failed = 0;
  if (status.ok()) status = replacement.commit(failed);
  if (status.ok() && !replacement.outcomes().empty()) {
    result.file = replacement.outcomes().front();
  }
  result.leftovers = replacement.leftovers();
  result.folderSynced = replacement.folderSynced();
  return status;
}

}  // namespace wtr
