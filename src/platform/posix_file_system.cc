/*
 * Gives access to files through POSIX calls under a root folder, with failure reported as false,
 * -1 or a null pointer. Relative paths are put behind the root; where a file is opened or is the
 * target of a rename, a name missing in the given spelling is looked up in its folder regardless
 * of ASCII letter case. An open file owns its descriptor and keeps its own position. The
 * replacement at the end builds on these steps: a temporary file beside the target is written,
 * forced to disk, closed and renamed over it.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/file_system.h"

namespace wtr {
namespace {

// A file by its descriptor. A seek only remembers the position, and the next
// read or write goes there with pread or pwrite: one system call per block
// instead of two.
class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool seek(std::int64_t offset) override {
    if (offset < 0) return false;
    position_ = offset;
    return true;
  }

  std::int64_t read(Bytes into) override {
    // pread may deliver less than asked for, so the loop goes on until the buffer is full or the
    // file ends. A count below the buffer size therefore means the end of the file.
    std::size_t done = 0;
    while (done < into.size()) {
      const ssize_t n = ::pread(fd_, into.data() + done, into.size() - done,
                                static_cast<off_t>(position_));
      if (n < 0) {
        // A signal came before any byte was transferred; the same request is simply repeated.
        if (errno == EINTR) continue;
        return -1;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
      position_ += n;
    }
    return static_cast<std::int64_t>(done);
  }

  bool write(ConstBytes from) override {
    std::size_t done = 0;
    while (done < from.size()) {
      const ssize_t n = ::pwrite(fd_, from.data() + done, from.size() - done,
                                 static_cast<off_t>(position_));
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      // Without progress the loop would never end, so a write of zero bytes counts as a failure.
      if (n == 0) return false;
      done += static_cast<std::size_t>(n);
      position_ += n;
    }
    return true;
  }

  bool sync() override { return ::fsync(fd_) == 0; }

  bool close() override {
    const int fd = fd_;
    // Cleared before the close, so that the destructor cannot close the same number again after
    // the system has given it to another file. A second call returns false.
    fd_ = -1;
    // The descriptor is gone even when close reports an error; never retry.
    return fd >= 0 && ::close(fd) == 0;
  }

 private:
  int fd_;
  std::int64_t position_ = 0;
};

std::unique_ptr<File> wrap(int fd) {
  if (fd < 0) return nullptr;
  return std::make_unique<PosixFile>(fd);
}

// Splits a path into its folder ("" for none) and its last component.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  // The slash stays with the folder, so folder and name joined give the path again: "a/b.txt"
  // becomes "a/" and "b.txt", and "/x" becomes "/" and "x".
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      // Only A to Z are folded; the bytes of other letters must be equal.
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link whose target is missing still counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string PosixFileSystem::fullPath(const std::string& path) const {
  if (root_.empty() || (!path.empty() && path[0] == '/')) return path;
  return root_ + "/" + path;
}

std::string PosixFileSystem::resolve(const std::string& path) const {
  const std::string full = fullPath(path);
  // The exact spelling wins over any match that differs in letter case.
  if (exists(full)) return full;
  auto [folder, name] = splitPath(full);
  if (name.empty()) return full;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return full;
  std::optional<std::string> match;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    // Several names can match; the smallest in byte order is taken, so the result does not depend
    // on the order readdir delivers. For "readme", "README" wins over "Readme".
    if (equalIgnoringAsciiCase(candidate, name) &&
        (!match || candidate < *match)) {
      match = std::string(candidate);
    }
  }
  ::closedir(dir);
  // With no match the path stays as given: opening for reading then fails, while create makes the
  // file in the caller's spelling.
  return match ? folder + *match : full;
}

std::unique_ptr<File> PosixFileSystem::openForReading(const std::string& path) {
  return wrap(::open(resolve(path).c_str(), O_RDONLY | O_CLOEXEC));
}

std::unique_ptr<File> PosixFileSystem::create(const std::string& path) {
  return wrap(::open(resolve(path).c_str(),
                     O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

std::unique_ptr<File> PosixFileSystem::createTemporary(
    const std::string& nearPath, std::string& tempPath) {
  const std::string folder = splitPath(nearPath).first;
  // The stem comes from nearPath without the root, because rename and remove add the root to the
  // returned path themselves. For "sub/x.txt" in process 42 the first candidate is
  // "sub/wtr3to35-42-0.tmp".
  const std::string stem = folder + "wtr3to35-" + std::to_string(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = stem + "-" + std::to_string(attempt) + ".tmp";
    // O_EXCL makes the open fail with EEXIST when the name is taken, instead of opening that file;
    // the loop then tries the next number.
    const int fd = ::open(fullPath(candidate).c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return nullptr;
      continue;
    }
    // The replacement takes the permissions of the file it will replace: a
    // private file must not become readable by others.
    struct stat target;
    // When no regular file stands at the target, the new file keeps the mode that open gave it.
    if (::stat(resolve(nearPath).c_str(), &target) == 0 &&
        S_ISREG(target.st_mode) && ::fchmod(fd, target.st_mode & 0777) != 0) {
      ::close(fd);
      ::unlink(fullPath(candidate).c_str());
      return nullptr;
    }
    tempPath = std::move(candidate);
    return wrap(fd);
  }
  return nullptr;
}

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(fullPath(from).c_str(), resolve(to).c_str()) == 0;
}

bool PosixFileSystem::remove(const std::string& path) {
  return ::unlink(fullPath(path).c_str()) == 0;
}

bool PosixFileSystem::syncDirectory(const std::string& path) {
  const std::string folder = splitPath(fullPath(path)).first;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // The close comes first in the expression, so the descriptor is released even when fsync failed.
  return ::close(fd) == 0 && synced;
}

bool replaceFile(FileSystem& files, const std::string& path,
                 ConstBytes contents) {
  std::string tempPath;
  std::unique_ptr<File> temp = files.createTemporary(path, tempPath);
  if (temp == nullptr) return false;
  // The order matters: the contents must be on disk before the rename, or a crash could leave the
  // old name with incomplete contents. The first step that fails skips the rest.
  const bool written = temp->write(contents) && temp->sync() && temp->close() &&
                       files.rename(tempPath, path);
  if (!written) {
    temp.reset();
    files.remove(tempPath);
    return false;
  }
  // The new contents are complete under the old name; a failure to force the
  // folder to disk no longer puts the old contents at risk.
  files.syncDirectory(path);
  return true;
}

}  // namespace wtr
