// File access by handle. All the converter's files go through one
// FileSystem, so that tests can run conversions in a private folder and make
// any single operation fail.

#ifndef WTR_PLATFORM_FILE_SYSTEM_H_
#define WTR_PLATFORM_FILE_SYSTEM_H_

#include <cstdint>
#include <memory>
#include <string>

#include "formats/coding.h"

namespace wtr {

// An open file. Destroying it closes it when close() was not called.
class File {
 public:
  virtual ~File() = default;

  // Moves to `offset` bytes from the start; an offset past the end is
  // allowed, and a write there extends the file.
  virtual bool seek(std::int64_t offset) = 0;

  // Reads until `into` is full or the file ends. Returns the number of bytes
  // read, which is smaller than asked for only at the end of the file, or -1
  // on an error.
  virtual std::int64_t read(Bytes into) = 0;

  // Writes all of `from`. False when any byte could not be written: a short
  // write is a failure.
  virtual bool write(ConstBytes from) = 0;

  // Forces what was written onto the disk.
  virtual bool sync() = 0;

  // Closes the file; false when the system reports an error, which for a
  // written file can mean lost data.
  virtual bool close() = 0;
};

// Opens and names files. Names are matched as on a case-insensitive file
// system: when no file has the exact name but a file in the same folder has
// the same name up to ASCII letter case, that file is the one opened,
// replaced or renamed over (of several, the first in byte order).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file for reading only; nullptr when it cannot.
  virtual std::unique_ptr<File> openForReading(const std::string& path) = 0;

  // Creates a file for reading and writing with read and write permission,
  // or truncates it to length 0 when it exists; nullptr when it cannot.
  virtual std::unique_ptr<File> create(const std::string& path) = 0;

  // Creates a new, empty file that did not exist before, in the folder of
  // `nearPath`, for reading and writing, with the permissions of the file at
  // `nearPath` when there is one; its name goes to `tempPath`.
  virtual std::unique_ptr<File> createTemporary(const std::string& nearPath,
                                                std::string& tempPath) = 0;

  // Renames `from` to `to`, replacing `to` in one step.
  virtual bool rename(const std::string& from, const std::string& to) = 0;

  virtual bool remove(const std::string& path) = 0;

  // Forces the folder that holds `path` onto the disk, so that a rename in it
  // survives a crash.
  virtual bool syncDirectory(const std::string& path) = 0;
};

// The operating system's files. Relative paths are taken from `root`, or from
// the current folder when `root` is empty.
class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(std::string root = "") : root_(std::move(root)) {}

  std::unique_ptr<File> openForReading(const std::string& path) override;
  std::unique_ptr<File> create(const std::string& path) override;
  std::unique_ptr<File> createTemporary(const std::string& nearPath,
                                        std::string& tempPath) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;
  bool syncDirectory(const std::string& path) override;

  // The path of the file that `path` names, after the case-insensitive match.
  std::string resolve(const std::string& path) const;

 private:
  std::string fullPath(const std::string& path) const;

  std::string root_;
};

// Replaces the file at `path` with `contents` so that it is either its old
// self or completely the new contents, whatever fails: the contents go to a
// temporary file in the same folder, are forced to disk, and the temporary
// file is renamed over `path`. On failure the temporary file is removed.
bool replaceFile(FileSystem& files, const std::string& path,
                 ConstBytes contents);

}  // namespace wtr

#endif  // WTR_PLATFORM_FILE_SYSTEM_H_
