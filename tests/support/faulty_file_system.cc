#include "support/faulty_file_system.h"

namespace wtr::testing {
namespace {

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFileSystem& owner, std::unique_ptr<File> inner)
      : owner_(owner), inner_(std::move(inner)) {}

  bool seek(std::int64_t offset) override {
    return !owner_.shouldFail(Op::kSeek) && inner_->seek(offset);
  }
  std::int64_t read(Bytes into) override {
    return owner_.shouldFail(Op::kRead) ? -1 : inner_->read(into);
  }
  bool write(ConstBytes from) override {
    if (owner_.shouldFail(Op::kWrite)) {
      inner_->write(from.first(from.size() / 2));
      return false;
    }
    return inner_->write(from);
  }
  bool sync() override {
    return !owner_.shouldFail(Op::kSync) && inner_->sync();
  }
  bool close() override {
    const bool closed = inner_->close();
    return !owner_.shouldFail(Op::kClose) && closed;
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<File> inner_;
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

bool FaultyFileSystem::shouldFail(Op op) {
  const int n = ++calls_[static_cast<int>(op)];
  if (op != failOp_ || failNth_ == 0) return false;
  return n == failNth_ || (persistent_ && n > failNth_);
}

std::unique_ptr<File> FaultyFileSystem::wrap(std::unique_ptr<File> file) {
  if (file == nullptr) return nullptr;
  return std::make_unique<FaultyFile>(*this, std::move(file));
}

std::unique_ptr<File> FaultyFileSystem::openForReading(
    const std::string& path) {
  if (shouldFail(Op::kOpenForReading)) return nullptr;
  return wrap(inner_.openForReading(path));
}

std::unique_ptr<File> FaultyFileSystem::create(const std::string& path) {
  if (shouldFail(Op::kCreate)) return nullptr;
  return wrap(inner_.create(path));
}

std::unique_ptr<File> FaultyFileSystem::createTemporary(
    const std::string& nearPath, std::string& tempPath) {
  if (shouldFail(Op::kCreateTemporary)) return nullptr;
  return wrap(inner_.createTemporary(nearPath, tempPath));
}

bool FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  return !shouldFail(Op::kRename) && inner_.rename(from, to);
}

bool FaultyFileSystem::remove(const std::string& path) {
  return !shouldFail(Op::kRemove) && inner_.remove(path);
}

bool FaultyFileSystem::syncDirectory(const std::string& path) {
  return !shouldFail(Op::kSyncDirectory) && inner_.syncDirectory(path);
}

}  // namespace wtr::testing
