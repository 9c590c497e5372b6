#include "support/faulty_file_system.h"

namespace wtr::testing {
namespace {

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFileSystem& owner, std::unique_ptr<File> inner,
             std::string path)
      : owner_(owner), inner_(std::move(inner)), path_(std::move(path)) {}

  bool seek(std::int64_t offset) override {
    return !owner_.shouldFail(Op::kSeek, path_) && inner_->seek(offset);
  }
  std::int64_t read(Bytes into) override {
    return owner_.shouldFail(Op::kRead, path_) ? -1 : inner_->read(into);
  }
  bool write(ConstBytes from) override {
    if (owner_.shouldFail(Op::kWrite, path_)) {
      inner_->write(from.first(from.size() / 2));
      return false;
    }
    return inner_->write(from);
  }
  bool sync() override {
    return !owner_.shouldFail(Op::kSync, path_) && inner_->sync();
  }
  bool close() override {
    const bool closed = inner_->close();
    return !owner_.shouldFail(Op::kClose, path_) && closed;
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<File> inner_;
  std::string path_;
};

}  // namespace

const char* opName(Op op) {
  static constexpr const char* kNames[kOpCount] = {
      "openForReading", "create", "createTemporary",
      "rename",         "remove", "syncDirectory",
      "seek",           "read",   "write",
      "sync",           "close"};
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

std::unique_ptr<File> FaultyFileSystem::wrap(std::unique_ptr<File> file,
                                             const std::string& path) {
  if (file == nullptr) return nullptr;
  return std::make_unique<FaultyFile>(*this, std::move(file), path);
}

std::unique_ptr<File> FaultyFileSystem::openForReading(
    const std::string& path) {
  if (shouldFail(Op::kOpenForReading, path)) return nullptr;
  return wrap(inner_.openForReading(path), path);
}

std::unique_ptr<File> FaultyFileSystem::create(const std::string& path) {
  if (shouldFail(Op::kCreate, path)) return nullptr;
  return wrap(inner_.create(path), path);
}

std::unique_ptr<File> FaultyFileSystem::createTemporary(
    const std::string& nearPath, std::string& tempPath) {
  if (shouldFail(Op::kCreateTemporary, nearPath)) return nullptr;
  return wrap(inner_.createTemporary(nearPath, tempPath), nearPath);
}

bool FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  return !shouldFail(Op::kRename, to) && inner_.rename(from, to);
}

bool FaultyFileSystem::remove(const std::string& path) {
  return !shouldFail(Op::kRemove, path) && inner_.remove(path);
}

bool FaultyFileSystem::syncDirectory(const std::string& path) {
  return !shouldFail(Op::kSyncDirectory, path) && inner_.syncDirectory(path);
}

}  // namespace wtr::testing
