/*
 * Passes file operations on to another file system and fails the ones a test picked. A call whose
 * kind is in Op first goes through shouldFail, which logs and counts it; on true the caller gets
 * the status that injected builds, otherwise the inner call's result. Files that were opened or
 * created come back wrapped, so their own operations reach the same counters under the name and
 * number fixed at opening.
 */
#include "support/faulty_file_system.h"

namespace wtr::testing {
namespace {

// Holds a plain reference to its owner, so the FaultyFileSystem must outlive every file it hands
// out. The path stays the one given at opening: a temporary file still counts under its nearPath
// after a rename.
class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFileSystem& owner, std::unique_ptr<File> inner,
             std::string path, int number)
      : owner_(owner),
        inner_(std::move(inner)),
        path_(std::move(path)),
        number_(number) {}

  Status size(std::int64_t& bytes) override {
    if (owner_.shouldFail(Op::kSize, path_, number_))
      return owner_.injected(Op::kSize);
    return inner_->size(bytes);
  }
  Status seek(std::int64_t offset) override {
    if (owner_.shouldFail(Op::kSeek, path_, number_))
      return owner_.injected(Op::kSeek);
    return inner_->seek(offset);
  }
  Status read(Bytes into, std::size_t& got) override {
    // Cleared first, so that an injected failure reports no bytes read.
    got = 0;
    if (owner_.shouldFail(Op::kRead, path_, number_))
      return owner_.injected(Op::kRead);
    return inner_->read(into, got);
  }
  Status write(ConstBytes from) override {
    // Half is rounded down: of 7 bytes, 3 go to the inner file. The inner status is dropped
    // because the injected one is reported either way.
    if (owner_.shouldFail(Op::kWrite, path_, number_)) {
      (void)inner_->write(from.first(from.size() / 2));
      return owner_.injected(Op::kWrite);
    }
    return inner_->write(from);
  }
  Status sync() override {
    if (owner_.shouldFail(Op::kSync, path_, number_))
      return owner_.injected(Op::kSync);
    return inner_->sync();
  }
  Status close() override {
    // The inner file is closed before the decision, so an injected failure does not leave it open.
    const Status closed = inner_->close();
    if (owner_.shouldFail(Op::kClose, path_, number_))
      return owner_.injected(Op::kClose);
    return closed;
  }

 private:
  FaultyFileSystem& owner_;
  std::unique_ptr<File> inner_;
  std::string path_;
  int number_;
};

}  // namespace

const char* opName(Op op) {
  // Indexed by the value of Op, so the order must match the enum: kSeek is 5 and picks "seek".
  static constexpr const char* kNames[kOpCount] = {
      "openForReading", "createTemporary",
      "rename",         "remove",
      "syncDirectory",  "seek",
      "read",           "write",
      "sync",           "close",
      "size",           "listFolder",
      "link",           "renameNew"};
  return kNames[static_cast<int>(op)];
}

Status FaultyFileSystem::injected(Op op) const {
  const std::string reason = std::string(opName(op)) + ": eingestreuter Fehler";
  switch (failCode_) {
    case Status::Code::kNotFound:
      return Status::notFound(reason);
    case Status::Code::kReadOnly:
      return Status::readOnly(reason);
    case Status::Code::kExists:
      return Status::exists(reason);
    case Status::Code::kInUse:
      return Status::inUse(reason);
    case Status::Code::kNoSpace:
      return Status::noSpace(reason);
    // Takes kIOError, the initial failCode_, and any code without a case above.
    default:
      return Status::ioError(reason);
  }
}

int FaultyFileSystem::calls(const std::string& path, Op op) const {
  const auto found = pathCalls_.find(path);
  // A path that no call has named has no entry and counts as 0; looking it up adds none.
  return found == pathCalls_.end() ? 0 : found->second[static_cast<int>(op)];
}

bool FaultyFileSystem::shouldFail(Op op, const std::string& path, int file) {
  log_.push_back({op, path, file});
  // Both counters move on every call, also on one that fails and while no failure is set. They run
  // from construction and failAt does not reset them, so after three writes failAt(kWrite, 2) hits
  // nothing, but with persistent it fails the fourth.
  int n = ++calls_[static_cast<int>(op)];
  const int onPath = ++pathCalls_[path][static_cast<int>(op)];
  if (op != failOp_ || failNth_ == 0) return false;
  if (!failPath_.empty()) {
    if (path != failPath_) return false;
    // With a path set, its own count decides. After failOn("a", kWrite, 2), the writes a, b, a
    // fail at the third, which is the second on "a".
    n = onPath;
  }
  return n == failNth_ || (persistent_ && n > failNth_);
}

Status FaultyFileSystem::wrap(Status opened, std::unique_ptr<File>& file,
                              const std::string& path, int number) {
  // Only a successful open leaves a file to wrap; after a failure `file` stays as the inner call
  // left it.
  if (opened.ok()) {
    file = std::make_unique<FaultyFile>(*this, std::move(file), path, number);
  }
  return opened;
}

Status FaultyFileSystem::openForReading(const std::string& path,
                                        std::unique_ptr<File>& file) {
  // The number is taken before the decision, so a failed open uses one up too.
  const int number = ++files_;
  if (shouldFail(Op::kOpenForReading, path, number)) {
    return injected(Op::kOpenForReading);
  }
  return wrap(inner_.openForReading(path, file), file, path, number);
}

bool FaultyFileSystem::matchFile(const std::string& path, std::string& name) {
  return inner_.matchFile(path, name);
}

Status FaultyFileSystem::createTemporary(const std::string& nearPath,
                                         std::string& tempPath,
                                         std::unique_ptr<File>& file) {
  const int number = ++files_;
  if (shouldFail(Op::kCreateTemporary, nearPath, number)) {
    return injected(Op::kCreateTemporary);
  }
  return wrap(inner_.createTemporary(nearPath, tempPath, file), file, nearPath,
              number);
}

Status FaultyFileSystem::listFolder(const std::string& path,
                                    std::vector<std::string>& names) {
  if (shouldFail(Op::kListFolder, path)) return injected(Op::kListFolder);
  return inner_.listFolder(path, names);
}

Status FaultyFileSystem::link(const std::string& path,
                              const std::string& newPath) {
  if (shouldFail(Op::kLink, path)) return injected(Op::kLink);
  return inner_.link(path, newPath);
}

Status FaultyFileSystem::rename(const std::string& from,
                                const std::string& to) {
  // Decided before the inner call, so after an injected failure both names are as they were.
  if (shouldFail(Op::kRename, to)) return injected(Op::kRename);
  return inner_.rename(from, to);
}

Status FaultyFileSystem::renameNew(const std::string& from,
                                   const std::string& to) {
  if (shouldFail(Op::kRenameNew, to)) return injected(Op::kRenameNew);
  return inner_.renameNew(from, to);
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
