// Replacing files so that each is either its old self or completely new,
// whatever fails on the way, and keeping every file that is replaced.
//
// The new contents of every file go to a temporary file beside it. A new
// file whose bytes equal those of the file it would replace leaves that file
// as it is. Once all of them are complete, the commit keeps each file that
// is replaced under a name of its own (backup_names.h; no backup is ever
// replaced or removed), forces the folder to disk so that those names
// outlast a crash, renames the new files over their targets in the order
// they were opened, and forces the folder to disk again. Until the first of
// those renames nothing has changed; a failure or a crash between two
// renames is the only way to leave new and old files side by side. Whatever
// is not committed is removed, and so are the backups of the files that a
// failed commit did not replace.
//
// A rename or a link that another program stands in the way of for a moment
// (kInUse: a virus scanner or an indexer that opened the new file) is tried
// again for about two seconds before the commit gives up.

#ifndef WTR_REPLACEMENT_REPLACEMENT_H_
#define WTR_REPLACEMENT_REPLACEMENT_H_

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/status.h"
#include "platform/file_system.h"

namespace wtr {

// What became of one target.
struct ReplacedFile {
  enum class Kind {
    kCreated,    // no file stood there; the new one is in place
    kReplaced,   // the new file is in place, the old one kept as `backup`
    kUnchanged,  // the new bytes equal the file's, which is left as it is
  };
  Kind kind = Kind::kCreated;
  std::string target;
  // The file that stood at the target, as its folder names it.
  std::string file;
  // kReplaced: the name the old file is kept under.
  std::string backup;
  // kReplaced: why the backup is a copy and not a second name of the file
  // (the file system has no links); ok when it is a second name.
  Status linkFailure;
};

// A file that the replacement made and could not remove again.
struct LeftFile {
  std::string name;
  Status cause;
};

class Replacement {
 public:
  // `together` names every target the replacement may be given, all in one
  // folder. When one of them exists already, every new file is forced to
  // disk before it goes in place. When none does (a first conversion), none
  // is: a crash can then cost the new files, but never data that stood
  // before.
  Replacement(FileSystem& files, const std::vector<std::string>& together);
  // Removes every temporary file that was not committed.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Opens a new, empty file beside `target` that will replace it; fails as
  // createTemporary does, for a write-protected target too. The file stays
  // owned here. The files are numbered in the order they are opened, from 0.
  Status open(const std::string& target, File*& file);

  // Compares the new file of `target` with the file it would replace,
  // forces it to disk when it differs (and the files are forced, see
  // above), and closes it.
  Status finish(const std::string& target);

  // Keeps the backups and puts every new file in place (all must be
  // finished). On failure `failed` is the number of the file whose step
  // failed.
  Status commit(std::size_t& failed);

  // Every target the commit put in place or left as it was, in the order
  // they were opened; after a failed commit those it dealt with before.
  const std::vector<ReplacedFile>& outcomes() const { return outcomes_; }

  // What the commit made and could not remove: the new file of a target
  // left as it was, or a backup of a file that a failed commit did not
  // replace.
  const std::vector<LeftFile>& leftovers() const { return leftovers_; }

  // Whether the commit could force the folder to disk after the renames;
  // the files are in place either way.
  const Status& folderSynced() const { return folderSynced_; }

 private:
  struct Entry {
    std::string target;
    // The file that stands at the target, as the folder names it; empty
    // when none does.
    std::string replaced;
    std::string tempPath;
    std::unique_ptr<File> file;
    // Whether the new bytes equal those of the replaced file.
    bool unchanged = false;
    // The name the replaced file is kept under, once it is.
    std::string backup;
    Status linkFailure;
  };

  Entry* find(const std::string& target);
  bool sameAsReplaced(Entry& entry);
  Status keep(Entry& entry);
  Status copyAs(const std::string& path, const std::string& name);
  // Removes the backups of the entries from `first` on.
  void dropBackups(std::size_t first);
  void discard();

  FileSystem& files_;
  bool forced_ = false;
  std::vector<Entry> entries_;
  std::vector<ReplacedFile> outcomes_;
  std::vector<LeftFile> leftovers_;
  Status folderSynced_;
  bool committed_ = false;
};

// What replaceFile did.
struct SingleReplacement {
  ReplacedFile file;
  std::vector<LeftFile> leftovers;
  // Whether the folder could be forced to disk after the rename.
  Status folderSynced;
};

// Replaces the file at `path` with `contents` in one step, keeping the old
// file as a backup, or leaves it when it holds `contents` already.
Status replaceFile(FileSystem& files, const std::string& path,
                   ConstBytes contents, SingleReplacement& result);

}  // namespace wtr

#endif  // WTR_REPLACEMENT_REPLACEMENT_H_
