// A FileSystem that passes every call on to another one and records each
// operation that changes what a disk holds, in the order the program made
// it, with what a model of the disk needs to replay it: the bytes and place
// of every write, every sync of a file, every name made, renamed, linked or
// removed, and every sync of a folder. Reads, listings and calls that fail
// change nothing and are not recorded.
//
// Files are numbered from 1 in the order they are created; a file that
// stood before the run is known only by its names.

#ifndef WTR_TESTS_SUPPORT_RECORDING_FILE_SYSTEM_H_
#define WTR_TESTS_SUPPORT_RECORDING_FILE_SYSTEM_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "support/byte_image.h"

namespace wtr::testing {

struct DiskOperation {
  enum class Kind {
    kCreate,      // the new, empty file `file` under `name`
    kWrite,       // `bytes` at `offset` into `file`
    kSync,        // `file` forced to disk
    kRename,      // `name` to `to`, replacing `to`
    kRenameNew,   // `name` to `to`, which did not exist
    kLink,        // the file of `name` under the second name `to`
    kRemove,      // the name `name`
    kSyncFolder,  // the folder `name` forced to disk
  };
  Kind kind = Kind::kCreate;
  int file = 0;
  // As the folder names them, after the match up to letter case.
  std::string name;
  std::string to;
  std::int64_t offset = 0;
  ByteVector bytes;

  static DiskOperation create(int file, std::string name) {
    DiskOperation op;
    op.file = file;
    op.name = std::move(name);
    return op;
  }
  static DiskOperation write(int file, std::int64_t offset, ByteVector bytes) {
    DiskOperation op;
    op.kind = Kind::kWrite;
    op.file = file;
    op.offset = offset;
    op.bytes = std::move(bytes);
    return op;
  }
  static DiskOperation sync(int file) {
    DiskOperation op;
    op.kind = Kind::kSync;
    op.file = file;
    return op;
  }
  // kRename, kRenameNew, kLink, kRemove and kSyncFolder.
  static DiskOperation onNames(Kind kind, std::string name,
                               std::string to = "") {
    DiskOperation op;
    op.kind = kind;
    op.name = std::move(name);
    op.to = std::move(to);
    return op;
  }
};

const char* kindName(DiskOperation::Kind kind);

class RecordingFileSystem final : public FileSystem {
 public:
  explicit RecordingFileSystem(FileSystem& inner) : inner_(inner) {}
  RecordingFileSystem(const RecordingFileSystem&) = delete;
  RecordingFileSystem& operator=(const RecordingFileSystem&) = delete;

  const std::vector<DiskOperation>& operations() const { return operations_; }

  // Records `operation`, numbering a created file.
  void record(DiskOperation operation) {
    operations_.push_back(std::move(operation));
  }

  Status openForReading(const std::string& path,
                        std::unique_ptr<File>& file) override {
    return inner_.openForReading(path, file);
  }
  bool matchFile(const std::string& path, std::string& name) override {
    return inner_.matchFile(path, name);
  }
  Status listFolder(const std::string& path,
                    std::vector<std::string>& names) override {
    return inner_.listFolder(path, names);
  }
  Status createTemporary(const std::string& nearPath, std::string& tempPath,
                         std::unique_ptr<File>& file) override;
  Status link(const std::string& path, const std::string& newPath) override;
  Status rename(const std::string& from, const std::string& to) override;
  Status renameNew(const std::string& from, const std::string& to) override;
  Status remove(const std::string& path) override;
  Status syncDirectory(const std::string& path) override;
  void pause(int) override {}

 private:
  // The name that `path` means in the folder: the matched one, or `path`.
  std::string matched(const std::string& path);

  FileSystem& inner_;
  std::vector<DiskOperation> operations_;
  int files_ = 0;
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_RECORDING_FILE_SYSTEM_H_
