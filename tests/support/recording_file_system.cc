/*
 * Passes the operations that change a disk to the inner file system first and records them only
 * when they succeed, so that the list holds what really happened, in order. createTemporary
 * numbers the new file and wraps it in a RecordingFile, whose writes and syncs go into the same
 * list under that number. The wrapper keeps a reference to its RecordingFileSystem and must not
 * outlive it.
 */
#include "support/recording_file_system.h"

#include "base/paths.h"

namespace wtr::testing {
namespace {

using Kind = DiskOperation::Kind;

// A new file that records its writes and syncs; it keeps its position as
// the file it wraps does.
class RecordingFile final : public File {
 public:
  RecordingFile(RecordingFileSystem& owner, std::unique_ptr<File> inner,
                int number)
      : owner_(owner), inner_(std::move(inner)), number_(number) {}

  Status size(std::int64_t& bytes) override { return inner_->size(bytes); }
  Status seek(std::int64_t offset) override {
    Status status = inner_->seek(offset);
    // A failed seek leaves the position alone, since later writes are recorded at it.
    if (status.ok()) position_ = offset;
    return status;
  }
  Status read(Bytes into, std::size_t& got) override {
    Status status = inner_->read(into, got);
    // Reading moves the position too: after 100 bytes read from the start, the next write is
    // recorded at offset 100. Bytes that were got count even when the read reports a failure.
    position_ += static_cast<std::int64_t>(got);
    return status;
  }
  Status write(ConstBytes from) override {
    Status status = inner_->write(from);
    // An empty write changes no byte, so it leaves no record.
    if (status.ok() && !from.empty()) {
      owner_.record(DiskOperation::write(number_, position_,
                                         ByteVector(from.begin(), from.end())));
      position_ += static_cast<std::int64_t>(from.size());
    }
    return status;
  }
  Status sync() override {
    Status status = inner_->sync();
    if (status.ok()) owner_.record(DiskOperation::sync(number_));
    return status;
  }
  Status close() override { return inner_->close(); }

 private:
  RecordingFileSystem& owner_;
  std::unique_ptr<File> inner_;
  int number_;
  std::int64_t position_ = 0;
};

}  // namespace

const char* kindName(DiskOperation::Kind kind) {
  switch (kind) {
    case Kind::kCreate:
      return "create";
    case Kind::kWrite:
      return "write";
    case Kind::kSync:
      return "sync";
    case Kind::kRename:
      return "rename";
    case Kind::kRenameNew:
      return "renameNew";
    case Kind::kLink:
      return "link";
    case Kind::kRemove:
      return "remove";
    case Kind::kSyncFolder:
      return "syncFolder";
  }
  return "";
}

std::string RecordingFileSystem::matched(const std::string& path) {
  std::string name;
  return inner_.matchFile(path, name) ? name : path;
}

Status RecordingFileSystem::createTemporary(const std::string& nearPath,
                                            std::string& tempPath,
                                            std::unique_ptr<File>& file) {
  Status status = inner_.createTemporary(nearPath, tempPath, file);
  if (!status.ok()) return status;
  // Counted only after success, so the numbers have no gaps.
  const int number = ++files_;
  record(DiskOperation::create(number, tempPath));
  file = std::make_unique<RecordingFile>(*this, std::move(file), number);
  return status;
}

Status RecordingFileSystem::link(const std::string& path,
                                 const std::string& newPath) {
  const std::string source = matched(path);
  Status status = inner_.link(path, newPath);
  if (status.ok()) record(DiskOperation::onNames(Kind::kLink, source, newPath));
  return status;
}

Status RecordingFileSystem::rename(const std::string& from,
                                   const std::string& to) {
  // Looked up before the rename: the file to be replaced may be listed in another letter case, and
  // afterwards the folder may no longer show that name.
  const std::string target = matched(to);
  Status status = inner_.rename(from, to);
  if (status.ok()) record(DiskOperation::onNames(Kind::kRename, from, target));
  return status;
}

Status RecordingFileSystem::renameNew(const std::string& from,
                                      const std::string& to) {
  Status status = inner_.renameNew(from, to);
  // The target did not exist, so there is no listed spelling to look up and the name is recorded
  // as given.
  if (status.ok()) record(DiskOperation::onNames(Kind::kRenameNew, from, to));
  return status;
}

Status RecordingFileSystem::remove(const std::string& path) {
  Status status = inner_.remove(path);
  if (status.ok()) record(DiskOperation::onNames(Kind::kRemove, path));
  return status;
}

Status RecordingFileSystem::syncDirectory(const std::string& path) {
  Status status = inner_.syncDirectory(path);
  if (status.ok()) {
    record(DiskOperation::onNames(Kind::kSyncFolder,
                                  std::string(folderPart(path))));
  }
  return status;
}

}  // namespace wtr::testing
