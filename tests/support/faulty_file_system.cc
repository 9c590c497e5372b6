#include "support/faulty_file_system.h"

namespace wtr::testing {
namespace {

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFileSystem& owner, std::unique_ptr<File> inner, bool watched)
      : owner_(owner), inner_(std::move(inner)), watched_(watched) {}

  bool seek(std::int64_t offset) override {
    return !owner_.shouldFail(Op::kSeek, watched_) && inner_->seek(offset);
  }
  std::int64_t read(Bytes into) override {
    return owner_.shouldFail(Op::kRead, watched_) ? -1 : inner_->read(into);
  }
  bool write(ConstBytes from) override {
    if (owner_.shouldFail(Op::kWrite, watched_)) {
      inner_->write(from.first(from.size() / 2));
      return false;
    }
    return inner_->write(from);
  }
  bool sync() override {
    return !owner_.shouldFail(Op::kSync, watched_) && inner_->sync();
  }
  bool close() override {
    const bool closed = inner_->close();
    return !owner_.shouldFail(Op::kClose, watched_) && closed;
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<File> inner_;
  bool watched_;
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

bool FaultyFileSystem::watches(const std::string& path) const {
  return path.size() >= pathEnd_.size() &&
         path.compare(path.size() - pathEnd_.size(), pathEnd_.size(),
                      pathEnd_) == 0;
}

bool FaultyFileSystem::shouldFail(Op op, bool watched) {
  if (!watched) return false;
  const int n = ++calls_[static_cast<int>(op)];
  if (op != failOp_ || failNth_ == 0) return false;
  return n == failNth_ || (persistent_ && n > failNth_);
}

std::unique_ptr<File> FaultyFileSystem::wrap(std::unique_ptr<File> file,
                                             bool watched) {
  if (file == nullptr) return nullptr;
  return std::make_unique<FaultyFile>(*this, std::move(file), watched);
}

std::unique_ptr<File> FaultyFileSystem::openForReading(
    const std::string& path) {
  const bool watched = watches(path);
  if (shouldFail(Op::kOpenForReading, watched)) return nullptr;
  return wrap(inner_.openForReading(path), watched);
}

std::unique_ptr<File> FaultyFileSystem::create(const std::string& path) {
  const bool watched = watches(path);
  if (shouldFail(Op::kCreate, watched)) return nullptr;
  return wrap(inner_.create(path), watched);
}

std::unique_ptr<File> FaultyFileSystem::createTemporary(
    const std::string& nearPath, std::string& tempPath) {
  const bool watched = watches(nearPath);
  if (shouldFail(Op::kCreateTemporary, watched)) return nullptr;
  return wrap(inner_.createTemporary(nearPath, tempPath), watched);
}

bool FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  return !shouldFail(Op::kRename, watches(from) || watches(to)) &&
         inner_.rename(from, to);
}

bool FaultyFileSystem::remove(const std::string& path) {
  return !shouldFail(Op::kRemove, watches(path)) && inner_.remove(path);
}

bool FaultyFileSystem::syncDirectory(const std::string& path) {
  return !shouldFail(Op::kSyncDirectory, watches(path)) &&
         inner_.syncDirectory(path);
}

}  // namespace wtr::testing
