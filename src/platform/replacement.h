// Replacing files so that each is either its old self or completely new,
// whatever fails on the way, with the old one kept as a backup.
//
// The new contents of every file go to a temporary file beside it. Once all
// of them are complete, the commit keeps each file that stands at a target
// under its name with ".BAK" appended (replacing an earlier backup), renames
// the new files over their targets in the order they were opened, and forces
// the folder to disk. Until the first of those renames nothing has changed;
// a failure or a crash between two renames is the only way to leave new and
// old files side by side. Whatever is not committed is removed.

#ifndef WTR_PLATFORM_REPLACEMENT_H_
#define WTR_PLATFORM_REPLACEMENT_H_

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/status.h"
#include "platform/file_system.h"

namespace wtr {

class Replacement {
 public:
  explicit Replacement(FileSystem& files) : files_(files) {}
  // Removes every temporary file that was not committed.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Opens a new, empty file beside `target` that will replace it; fails as
  // createTemporary does, for a write-protected target too. The file stays
  // owned here. The files are numbered in the order they are opened, from 0.
  Status open(const std::string& target, File*& file);

  // Forces the new file of `target` to disk and closes it. A file that
  // replaces nothing is only closed: a crash can then cost the new file, but
  // never data that stood before.
  Status finish(const std::string& target);

  // Keeps the backups and puts every new file in place (all must be
  // finished). On failure `failed` is the number of the file whose step
  // failed.
  Status commit(std::size_t& failed);

  struct Backup {
    std::string file;    // the name the replaced file had
    std::string backup;  // the name it is kept under now
  };
  // The backups the commit kept.
  const std::vector<Backup>& backups() const { return backups_; }

  // Whether the commit could force the folder to disk; the files are in
  // place either way.
  const Status& folderSynced() const { return folderSynced_; }

 private:
  struct Entry {
    std::string target;
    // The file that stands at the target, as the folder names it; empty
    // when none does.
    std::string replaced;
    std::string tempPath;
    std::unique_ptr<File> file;
    // The copy of the replaced file, waiting to become its backup.
    std::string backupTemp;
  };

  Entry* find(const std::string& target);
  void discard();

  FileSystem& files_;
  std::vector<Entry> entries_;
  std::vector<Backup> backups_;
  Status folderSynced_;
  bool committed_ = false;
};

// Replaces the file at `path` with `contents` in one step, keeping the old
// file as a backup (`backup` then names it; empty when there was none).
// `folderSynced` tells whether the folder could be forced to disk after.
Status replaceFile(FileSystem& files, const std::string& path,
                   ConstBytes contents, std::string& backup,
                   Status& folderSynced);

}  // namespace wtr

#endif  // WTR_PLATFORM_REPLACEMENT_H_
