/*
 * Replaces a group of files in stages: a temporary file is opened beside each target, filled by
 * the caller and finished, and the commit then works through all entries in three passes. An
 * entry's temporary paths are cleared as soon as they have been renamed, so those still set tell
 * the cleanup what to remove. Every opened file must be finished before the commit.
 */
#include "platform/replacement.h"

namespace wtr {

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
  // An empty name means that nothing stands at the target; finish and commit then skip the sync
  // and the backup.
  if (!files_.matchFile(target, entry.replaced)) entry.replaced.clear();
  Status status = files_.createTemporary(target, entry.tempPath, entry.file);
  if (!status.ok()) return status;
  // The pointer stays valid when entries_ grows, since only the owning pointer moves, not the
  // file. It ends with finish.
  file = entry.file.get();
  entries_.push_back(std::move(entry));
  return Status();
}

Status Replacement::finish(const std::string& target) {
  Entry* entry = find(target);
  if (entry == nullptr || entry->file == nullptr) {
    return Status::ioError("Abschließen: keine neue Datei offen");
  }
  Status status;
  if (!entry->replaced.empty()) status = entry->file->sync();
  if (status.ok()) status = entry->file->close();
  entry->file.reset();
  return status;
}

Status Replacement::commit(std::size_t& failed) {
  // Copies of the files that are replaced, all made before anything is
  // renamed, so that a failure here changes nothing.
  for (failed = 0; failed < entries_.size(); ++failed) {
    Entry& entry = entries_[failed];
    if (entry.file != nullptr) {
      return Status::ioError("Abschließen: die neue Datei ist noch offen");
    }
    if (entry.replaced.empty()) continue;
    Status status = files_.duplicate(entry.replaced, entry.replaced + ".BAK",
                                     entry.backupTemp);
    if (!status.ok()) {
      entry.backupTemp.clear();
      return status;
    }
  }
  // The targets are still untouched in this pass; only the finished copies take their backup
  // names, "a.txt" being kept as "a.txt.BAK".
  for (failed = 0; failed < entries_.size(); ++failed) {
    Entry& entry = entries_[failed];
    if (entry.replaced.empty()) continue;
    const std::string backup = entry.replaced + ".BAK";
    Status status = files_.rename(entry.backupTemp, backup);
    if (!status.ok()) return status;
    entry.backupTemp.clear();
    std::string kept;
    backups_.push_back(
        {entry.replaced, files_.matchFile(backup, kept) ? kept : backup});
  }
  bool replacing = false;
  // If the second of three renames fails, `failed` is 1: the first target keeps its new contents,
  // and the temporary files of the other two are left for the destructor to remove.
  for (failed = 0; failed < entries_.size(); ++failed) {
    Entry& entry = entries_[failed];
    Status status = files_.rename(entry.tempPath, entry.target);
    if (!status.ok()) return status;
    entry.tempPath.clear();
    replacing = replacing || !entry.replaced.empty();
  }
  // Set only after the last rename; until then the destructor discards what is left.
  committed_ = true;
  // Every file is in place; forcing the folder makes the renames last through
  // a crash. A new file that replaced nothing was not forced to disk either.
  if (replacing) {
    folderSynced_ = files_.syncDirectory(entries_.front().target);
  }
  return Status();
}

void Replacement::discard() {
  for (Entry& entry : entries_) {
    // Closed before its name is removed, since some systems refuse to remove an open file.
    entry.file.reset();
    if (!entry.tempPath.empty()) (void)files_.remove(entry.tempPath);
    if (!entry.backupTemp.empty()) (void)files_.remove(entry.backupTemp);
  }
  entries_.clear();
}

Status replaceFile(FileSystem& files, const std::string& path,
                   ConstBytes contents, std::string& backup,
                   Status& folderSynced) {
  backup.clear();
  Replacement replacement(files);
  File* file = nullptr;
  Status status = replacement.open(path, file);
  if (status.ok()) status = file->write(contents);
  if (status.ok()) status = replacement.finish(path);
  std::size_t failed = 0;
  if (status.ok()) status = replacement.commit(failed);
  // With a single entry there is at most one backup. If the final rename fails, `backup` stays
  // empty even though the copy was kept.
  if (status.ok() && !replacement.backups().empty()) {
    backup = replacement.backups().front().backup;
  }
  folderSynced = replacement.folderSynced();
  return status;
}

}  // namespace wtr
