#include "support/faulty_file_system.h"

namespace wtr::testing {
namespace {

Status injected(Op op) {
  return Status::ioError(std::string(opName(op)) + ": eingestreuter Fehler");
}

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFileSystem& owner, std::unique_ptr<File> inner,
             std::string path)
      : owner_(owner), inner_(std::move(inner)), path_(std::move(path)) {}

  Status size(std::int64_t& bytes) override {
    if (owner_.shouldFail(Op::kSize, path_)) return injected(Op::kSize);
    return inner_->size(bytes);
  }
  Status seek(std::int64_t offset) override {
    if (owner_.shouldFail(Op::kSeek, path_)) return injected(Op::kSeek);
    return inner_->seek(offset);
  }
  Status read(Bytes into, std::size_t& got) override {
    got = 0;
    if (owner_.shouldFail(Op::kRead, path_)) return injected(Op::kRead);
    return inner_->read(into, got);
  }
  Status write(ConstBytes from) override {
    if (owner_.shouldFail(Op::kWrite, path_)) {
      (void)inner_->write(from.first(from.size() / 2));
      return injected(Op::kWrite);
    }
    return inner_->write(from);
  }
  Status sync() override {
    if (owner_.shouldFail(Op::kSync, path_)) return injected(Op::kSync);
    return inner_->sync();
  }
  Status close() override {
    const Status closed = inner_->close();
    if (owner_.shouldFail(Op::kClose, path_)) return injected(Op::kClose);
    return closed;
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<File> inner_;
  std::string path_;
};

}  // namespace

const char* opName(Op op) {
  static constexpr const char* kNames[kOpCount] = {
      "openForReading", "createTemporary",
      "rename",         "remove",
      "syncDirectory",  "seek",
      "read",           "write",
      "sync",           "close",
      "size",           "duplicate"};
  return kNames[static_cast<int>(op)];
}

int FaultyFileSystem::calls(const std::string& path, Op op) const {
  const auto found = pathCalls_.find(path);
  return found == pathCalls_.end() ? 0 : found->second[static_cast<int>(op)];
}

bool FaultyFileSystem::shouldFail(Op op, const std::string& path) {
  log_.push_back({op, path});
  int n = ++calls_[static_cast<int>(op)];
  const int onPath = ++pathCalls_[path][static_cast<int>(op)];
  if (op != failOp_ || failNth_ == 0) return false;
  if (!failPath_.empty()) {
    if (path != failPath_) return false;
    n = onPath;
  }
  return n == failNth_ || (persistent_ && n > failNth_);
}

Status FaultyFileSystem::wrap(Status opened, std::unique_ptr<File>& file,
                              const std::string& path) {
  if (opened.ok()) {
    file = std::make_unique<FaultyFile>(*this, std::move(file), path);
  }
  return opened;
}

Status FaultyFileSystem::openForReading(const std::string& path,
                                        std::unique_ptr<File>& file) {
  if (shouldFail(Op::kOpenForReading, path)) {
    return injected(Op::kOpenForReading);
  }
  return wrap(inner_.openForReading(path, file), file, path);
}

bool FaultyFileSystem::matchFile(const std::string& path, std::string& name) {
  return inner_.matchFile(path, name);
}

Status FaultyFileSystem::createTemporary(const std::string& nearPath,
                                         std::string& tempPath,
                                         std::unique_ptr<File>& file) {
  if (shouldFail(Op::kCreateTemporary, nearPath)) {
    return injected(Op::kCreateTemporary);
  }
  return wrap(inner_.createTemporary(nearPath, tempPath, file), file, nearPath);
}

Status FaultyFileSystem::duplicate(const std::string& path,
                                   const std::string& nearPath,
                                   std::string& tempPath) {
  if (shouldFail(Op::kDuplicate, path)) return injected(Op::kDuplicate);
  return inner_.duplicate(path, nearPath, tempPath);
}

Status FaultyFileSystem::rename(const std::string& from,
                                const std::string& to) {
  if (shouldFail(Op::kRename, to)) return injected(Op::kRename);
  return inner_.rename(from, to);
}

Status FaultyFileSystem::remove(const std::string& path) {
  if (shouldFail(Op::kRemove, path)) return injected(Op::kRemove);
  return inner_.remove(path);
}

Status FaultyFileSystem::syncDirectory(const std::string& path) {
  if (shouldFail(Op::kSyncDirectory, path)) {
    return injected(Op::kSyncDirectory);
  }
  return inner_.syncDirectory(path);
}

}  // namespace wtr::testing
