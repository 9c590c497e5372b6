// File access by handle. All the files of a run go through one FileSystem,
// so that tests can run conversions in a private folder or in memory and
// make any single operation fail.
//
// Every operation returns a Status: success, or what failed and the
// system's reason. None of them prints anything.

#ifndef WTR_PLATFORM_FILE_SYSTEM_H_
#define WTR_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/status.h"

namespace wtr {

// An open file, always in binary mode. Destroying it closes it when close()
// was not called.
//
// No file of a stock file is ever written in place: new contents go to a
// new file, which is renamed over the old one (replacement/replacement.h).
class File {
 public:
  virtual ~File() = default;

  // The size of the file in bytes.
  virtual Status size(std::int64_t& bytes) = 0;

  // Moves to `offset` bytes from the start; an offset past the end is
  // allowed, and a write there extends the file.
  virtual Status seek(std::int64_t offset) = 0;

  // Reads until `into` is full or the file ends; `got` is the number of
  // bytes read, smaller than asked for only at the end of the file.
  virtual Status read(Bytes into, std::size_t& got) = 0;

  // Writes all of `from`: a write that cannot take every byte fails.
  virtual Status write(ConstBytes from) = 0;

  // Forces what was written onto the disk.
  virtual Status sync() = 0;

  // Closes the file. A failure, for a written file, can mean lost data.
  virtual Status close() = 0;
};

// Opens and names files. Names are matched as on a case-insensitive file
// system: when no file has the exact name but a file in the same folder has
// the same name up to ASCII letter case, that file is the one opened,
// replaced, linked or renamed over (of several, the first in byte order
// of their names).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only.
  virtual Status openForReading(const std::string& path,
                                std::unique_ptr<File>& file) = 0;

  // True when a file stands at `path`; `name` is then its path with the name
  // that the folder holds (after the case-insensitive match).
  virtual bool matchFile(const std::string& path, std::string& name) = 0;

  // Creates a new, empty file that did not exist before, in the folder of
  // `nearPath`, for reading and writing, with the permissions of the file at
  // `nearPath` when there is one; its name goes to `tempPath`. It is made to
  // replace the file at `nearPath`, so kReadOnly when that file exists but
  // no one may write it (no write bit in its mode; the read-only attribute
  // on Windows): a file the user protected is not replaced.
  virtual Status createTemporary(const std::string& nearPath,
                                 std::string& tempPath,
                                 std::unique_ptr<File>& file) = 0;

  // The names of everything (files, folders, links) in the folder that
  // holds `path`, "." and ".." left out, in no particular order.
  virtual Status listFolder(const std::string& path,
                            std::vector<std::string>& names) = 0;

  // Gives the file at `path` (matched) the second name `newPath`, taken
  // exactly as given: no byte is copied, and the file at `path` must from
  // then on only be replaced by a rename, never written in place. kExists
  // when something has that name; any other failure can mean that the file
  // system has no such names (FAT, some network shares).
  virtual Status link(const std::string& path, const std::string& newPath) = 0;

  // Renames `from` to `to`, replacing `to` in one step.
  virtual Status rename(const std::string& from, const std::string& to) = 0;

  // Renames `from` to `to` (taken exactly as given), which must not exist:
  // kExists when something has that name, and nothing is replaced.
  virtual Status renameNew(const std::string& from, const std::string& to) = 0;

  virtual Status remove(const std::string& path) = 0;

  // Forces the folder that holds `path` onto the disk, so that the names
  // made, renamed and removed in it before survive a crash.
  virtual Status syncDirectory(const std::string& path) = 0;

  // The folder in which `path` is looked for, as the user can find it: an
  // absolute path where the system knows one. Here its folder part, or "."
  // for a path in the current folder.
  virtual std::string folderOf(const std::string& path);

  // Waits `milliseconds` before a call that failed with kInUse is tried
  // again.
  virtual void pause(int milliseconds) = 0;
};

// The operating system's files. Relative paths are taken from `root`, or
// from the current folder when `root` is empty.
std::unique_ptr<FileSystem> newSystemFileSystem(const std::string& root = "");

// The name of a temporary file of the converter in `folder` (empty or
// ending in a separator): "wtr3to35-", `numbers` (digits and '-', as each
// system counts its files) and ".tmp". A run that is cut short can leave
// such files behind.
std::string temporaryName(std::string_view folder, std::string_view numbers);

// Whether the last component of `path` is such a name, in any letter case.
bool isTemporaryName(std::string_view path);

// The failure of `what` (such as "Ersetzen") on a file that no one may write.
Status writeProtected(std::string_view what);

// Reads from `offset` until `into` is full or the file ends.
Status readAt(File& file, std::int64_t offset, Bytes into, std::size_t& got);

// Writes every byte of `from`, from its current position to its end, to
// `to`.
Status copyRest(File& from, File& to);

}  // namespace wtr

#endif  // WTR_PLATFORM_FILE_SYSTEM_H_
