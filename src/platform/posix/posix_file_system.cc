// The file system of a POSIX system.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "platform/file_system.h"
#include "platform/posix/posix_errors.h"
#include "platform/posix/posix_system.h"
#include "platform/system_failure.h"
#include "platform/system_texts.h"

namespace wtr {
namespace {

namespace texts = system_texts;

// A file by its descriptor. A seek only remembers the position, and the next
// read or write goes there with pread or pwrite: one system call per block
// instead of two.
class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  Status size(std::int64_t& bytes) override {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return lastFailure(texts::kSize);
    bytes = info.st_size;
    return Status();
  }

  Status seek(std::int64_t offset) override {
    if (offset < 0) return ioFailure(texts::kSeek, texts::kBadPosition);
    position_ = offset;
    return Status();
  }

  Status read(Bytes into, std::size_t& got) override {
    got = 0;
    while (got < into.size()) {
      const ssize_t n = ::pread(fd_, into.data() + got, into.size() - got,
                                static_cast<off_t>(position_));
      if (n < 0) {
        if (errno == EINTR) continue;
        return lastFailure(texts::kRead);
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
      position_ += n;
    }
    return Status();
  }

  Status write(ConstBytes from) override {
    std::size_t done = 0;
    while (done < from.size()) {
      const ssize_t n = ::pwrite(fd_, from.data() + done, from.size() - done,
                                 static_cast<off_t>(position_));
      if (n < 0) {
        if (errno == EINTR) continue;
        return lastFailure(texts::kWrite);
      }
      if (n == 0) return failure(texts::kWrite, ENOSPC);
      done += static_cast<std::size_t>(n);
      position_ += n;
    }
    return Status();
  }

  Status sync() override {
    if (::fsync(fd_) != 0) return lastFailure(texts::kSync);
    return Status();
  }

  Status close() override {
    const int fd = fd_;
    fd_ = -1;
    if (fd < 0) return ioFailure(texts::kClose, texts::kClosed);
    // The descriptor is gone even when close reports an error; never retry.
    if (::close(fd) != 0) return lastFailure(texts::kClose);
    return Status();
  }

 private:
  int fd_;
  std::int64_t position_ = 0;
};

// Splits a path into its folder ("" for none) and its last component.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The names of everything in `folder` ("" for the current folder), "." and
// ".." left out.
Status namesIn(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return lastFailure(texts::kListFolder);
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) return failure(texts::kListFolder, error);
  return Status();
}

bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(std::string root) : root_(std::move(root)) {}

  Status openForReading(const std::string& path,
                        std::unique_ptr<File>& file) override {
    return open(resolve(path), O_RDONLY, 0, texts::kOpen, file);
  }

  bool matchFile(const std::string& path, std::string& name) override {
    if (exists(fullPath(path))) {
      name = path;
      return true;
    }
    const std::optional<std::string> match = matchInFolder(fullPath(path));
    if (!match) return false;
    name = splitPath(path).first + *match;
    return true;
  }

  Status createTemporary(const std::string& nearPath, std::string& tempPath,
                         std::unique_ptr<File>& file) override {
    struct stat target;
    const bool exists = ::stat(resolve(nearPath).c_str(), &target) == 0;
    // A folder or a device in the target's place is named now, before
    // anything is written, as the target that cannot be replaced.
    if (exists && S_ISDIR(target.st_mode)) {
      return ioFailure(texts::kReplace, texts::kIsFolder);
    }
    if (exists && !S_ISREG(target.st_mode)) {
      return ioFailure(texts::kReplace, texts::kNotAFile);
    }
    const bool replaces = exists;
    // A rename would replace a write-protected file as any other; the
    // protection is respected here instead.
    if (replaces && noOneMayWrite(target)) {
      return writeProtected(texts::kReplace);
    }
    int fd = -1;
    Status status = makeTemporary(nearPath, tempPath, fd);
    if (!status.ok()) return status;
    // The replacement takes the permissions of the file it will replace: a
    // private file must not become readable by others.
    if (replaces) status = copyPermissions(fd, target);
    if (!status.ok()) {
      ::close(fd);
      ::unlink(fullPath(tempPath).c_str());
      return status;
    }
    file = std::make_unique<PosixFile>(fd);
    return Status();
  }

  Status listFolder(const std::string& path,
                    std::vector<std::string>& names) override {
    return namesIn(splitPath(fullPath(path)).first, names);
  }

  Status link(const std::string& path, const std::string& newPath) override {
    if (::link(resolve(path).c_str(), fullPath(newPath).c_str()) != 0) {
      return lastFailure(texts::kLink);
    }
    return Status();
  }

  Status rename(const std::string& from, const std::string& to) override {
    if (::rename(fullPath(from).c_str(), resolve(to).c_str()) != 0) {
      return lastFailure(texts::kRename);
    }
    return Status();
  }

  Status renameNew(const std::string& from, const std::string& to) override {
    const std::string source = fullPath(from);
    const std::string target = fullPath(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(),
                    RENAME_NOREPLACE) == 0) {
      return Status();
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
      return lastFailure(texts::kRename);
    }
#endif
    // Where the file system cannot refuse to replace in the rename itself:
    // a second name, which is never made over an existing one, and the
    // first removed; without links, a look before the rename.
    if (::link(source.c_str(), target.c_str()) == 0) {
      (void)::unlink(source.c_str());
      return Status();
    }
    if (errno == EEXIST || exists(target))
      return failure(texts::kRename, EEXIST);
    if (::rename(source.c_str(), target.c_str()) != 0) {
      return lastFailure(texts::kRename);
    }
    return Status();
  }

  Status remove(const std::string& path) override {
    if (::unlink(fullPath(path).c_str()) != 0)
      return lastFailure(texts::kRemove);
    return Status();
  }

  std::string folderOf(const std::string& path) override {
    std::string folder = splitPath(fullPath(path)).first;
    if (folder.empty()) folder = ".";
    return absoluteFolder(folder);
  }

  Status syncDirectory(const std::string& path) override {
    const std::string folder = splitPath(fullPath(path)).first;
    const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastFailure(texts::kOpenFolder);
    Status status;
    if (::fsync(fd) != 0) status = lastFailure(texts::kSyncFolder);
    if (::close(fd) != 0 && status.ok())
      status = lastFailure(texts::kCloseFolder);
    return status;
  }

  void pause(int milliseconds) override {
    struct timespec left = {milliseconds / 1000,
                            (milliseconds % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }

 private:
  std::string fullPath(const std::string& path) const {
    if (root_.empty() || (!path.empty() && path[0] == '/')) return path;
    return root_ + "/" + path;
  }

  // The path of the file that `path` names, after the case-insensitive
  // match.
  std::string resolve(const std::string& path) const {
    const std::string full = fullPath(path);
    if (exists(full)) return full;
    const std::optional<std::string> match = matchInFolder(full);
    return match ? splitPath(full).first + *match : full;
  }

  // The name in the folder of `full` that equals its last component up to
  // ASCII letter case.
  static std::optional<std::string> matchInFolder(const std::string& full) {
    auto [folder, name] = splitPath(full);
    std::vector<std::string> names;
    if (!namesIn(folder, names).ok()) return std::nullopt;
    return matchIgnoringAsciiCase(name, names);
  }

  static Status open(const std::string& path, int flags, mode_t mode,
                     std::string_view what, std::unique_ptr<File>& file) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0) return lastFailure(what);
    file = std::make_unique<PosixFile>(fd);
    return Status();
  }

  // Calls `make` with the full path of new names in the folder of
  // `nearPath` until it makes a file under one of them; `make` fails with
  // EEXIST for a name that is taken.
  template <typename Make>
  Status makeName(const std::string& nearPath, std::string& tempPath,
                  Make make) {
    const std::string folder = splitPath(nearPath).first;
    const std::string run = std::to_string(runNumber()) + "-";
    for (;;) {
      std::string candidate =
          temporaryName(folder, run + std::to_string(nextTemporary_++));
      if (make(fullPath(candidate))) {
        tempPath = std::move(candidate);
        return Status();
      }
      if (errno != EEXIST || nextTemporary_ > 100000) {
        return lastFailure(texts::kCreate);
      }
    }
  }

  // Creates a new, empty file in the folder of `nearPath` under a name that
  // no file has.
  Status makeTemporary(const std::string& nearPath, std::string& tempPath,
                       int& fd) {
    return makeName(nearPath, tempPath, [&](const std::string& name) {
      fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      return fd >= 0;
    });
  }

  std::string root_;
  int nextTemporary_ = 0;
};

}  // namespace

std::unique_ptr<FileSystem> newSystemFileSystem(const std::string& root) {
  return std::make_unique<PosixFileSystem>(root);
}

}  // namespace wtr
