// The files of the folder that the page was given: a folder of the disk
// through the browser's File System Access calls, or the files the user
// chose, held in memory by the page. The page's JavaScript only moves bytes
// (web_imports.h); names, matching and every failure are decided here.
//
// What the browser offers, and how the promises of FileSystem are kept:
// - A file is written through a stream whose bytes reach the file only
//   when it is closed, all at once. A new file is therefore kept in memory
//   while it is written, read back from there, and handed over whole by
//   sync() and close(); once sync() or close() returned, the browser holds
//   the complete file.
// - The browser has no second names for a file: link() fails, and a backup
//   is then a copy, as on a file system without links.
// - A rename is the browser's move; where a move cannot replace a file, the
//   page writes the contents over the target through a stream, which
//   replaces it in one step when it is closed, and removes the source.
// - A rename that must not replace looks first; between the look and the
//   move no other program is expected to make that name.
// - The browser keeps a folder's names itself: syncDirectory() has nothing
//   to force.
// - File modes are unknown here; a file counts as write-protected when the
//   browser says that the page may not write it.
// - A file another tab or program holds open for writing fails as in use,
//   and pause() waits on the page's timer before it is tried again, while
//   the page goes on.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "platform/file_system.h"
#include "platform/memory_file.h"
#include "platform/system_failure.h"
#include "platform/system_texts.h"
#include "platform/web/web_errors.h"
#include "platform/web/web_imports.h"

namespace wtr {
namespace {

namespace texts = system_texts;

// The folder part of a path, up to its last '/'. As on Linux, a '\\' is an
// ordinary character of a name here: the browser's names may hold one.
std::string_view folderAtSlash(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view()
                                         : path.substr(0, slash + 1);
}

std::string_view nameAtSlash(std::string_view path) {
  return path.substr(folderAtSlash(path).size());
}

std::int32_t sizeOf(std::string_view text) {
  return static_cast<std::int32_t>(text.size());
}

// The names of everything in `folder`, the folder part of a path.
Status namesIn(const std::string& folder, std::vector<std::string>& names) {
  if (wtrList(folder.data(), sizeOf(folder)) < 0) {
    return lastWebFailure(texts::kListFolder);
  }
  const std::string all = takePending();
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\0', start);
    if (end == std::string::npos) break;
    names.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return Status();
}

// A file opened for reading: its contents as they were at the opening.
// Every call to the browser costs far more than the bytes it brings, so a
// read takes a large stretch from the browser at once and the reads after
// it are served from that stretch; the contents cannot change meanwhile.
class WebReadFile final : public File {
 public:
  WebReadFile(std::int32_t id, std::int64_t size) : id_(id), size_(size) {}
  ~WebReadFile() override {
    if (id_ >= 0) wtrCloseRead(id_);
  }

  Status size(std::int64_t& bytes) override {
    bytes = size_;
    return Status();
  }

  Status seek(std::int64_t offset) override {
    if (offset < 0) return ioFailure(texts::kSeek, texts::kBadPosition);
    position_ = offset;
    return Status();
  }

  Status read(Bytes into, std::size_t& got) override {
    got = 0;
    if (id_ < 0) return ioFailure(texts::kRead, texts::kClosed);
    while (got < into.size() && position_ < size_) {
      if (position_ < stretchStart_ ||
          position_ >=
              stretchStart_ + static_cast<std::int64_t>(stretch_.size())) {
        Status status = fetch(into.size() - got);
        if (!status.ok()) return status;
        if (stretch_.empty()) break;
      }
      const std::size_t offset =
          static_cast<std::size_t>(position_ - stretchStart_);
      const std::size_t n =
          std::min(into.size() - got, stretch_.size() - offset);
      std::copy_n(stretch_.begin() + static_cast<std::ptrdiff_t>(offset), n,
                  into.begin() + static_cast<std::ptrdiff_t>(got));
      got += n;
      position_ += static_cast<std::int64_t>(n);
    }
    return Status();
  }

  Status write(ConstBytes) override {
    return ioFailure(texts::kWrite, texts::kOpenForReading);
  }

  Status sync() override { return Status(); }

  Status close() override {
    if (id_ < 0) return ioFailure(texts::kClose, texts::kClosed);
    wtrCloseRead(id_);
    id_ = -1;
    stretch_ = {};
    return Status();
  }

 private:
  // A file up to this size is taken whole with its first read; of a larger
  // one, the stretch from the position read on, at least kStretch bytes.
  static constexpr std::int64_t kWhole = 1 << 26;
  static constexpr std::size_t kStretch = 4 << 20;

  // Takes the stretch that holds the current position, and at least
  // `wanted` bytes from there when the file has them, from the browser.
  Status fetch(std::size_t wanted) {
    const bool whole = size_ <= kWhole;
    const std::int64_t start = whole ? 0 : position_;
    const std::size_t size =
        whole ? static_cast<std::size_t>(size_)
              : std::min({std::max(wanted, kStretch),
                          static_cast<std::size_t>(kWhole),
                          static_cast<std::size_t>(size_ - position_)});
    stretchStart_ = start;
    stretch_.resize(size);
    std::size_t filled = 0;
    while (filled < size) {
      const std::int32_t n = wtrRead(
          id_, static_cast<double>(start + static_cast<std::int64_t>(filled)),
          stretch_.data() + filled, static_cast<std::int32_t>(size - filled));
      if (n < 0) {
        stretch_.clear();
        return lastWebFailure(texts::kRead);
      }
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    stretch_.resize(filled);
    return Status();
  }

  std::int32_t id_;
  std::int64_t size_;
  std::int64_t position_ = 0;
  std::vector<std::uint8_t> stretch_;
  std::int64_t stretchStart_ = 0;
};

// A new file, written in memory and handed to the browser whole.
class WebNewFile final : public File {
 public:
  explicit WebNewFile(std::string path) : path_(std::move(path)) {}

  Status size(std::int64_t& bytes) override { return memory_.size(bytes); }
  Status seek(std::int64_t offset) override { return memory_.seek(offset); }
  Status read(Bytes into, std::size_t& got) override {
    return memory_.read(into, got);
  }

  Status write(ConstBytes from) override {
    Status status = memory_.write(from);
    if (status.ok() && !from.empty()) handedOver_ = false;
    return status;
  }

  Status sync() override {
    if (handedOver_) return Status();
    const std::vector<std::uint8_t>& bytes = memory_.contents();
    if (wtrWriteWhole(path_.data(), sizeOf(path_), bytes.data(),
                      static_cast<std::int32_t>(bytes.size())) < 0) {
      return lastWebFailure(texts::kWrite);
    }
    handedOver_ = true;
    return Status();
  }

  Status close() override {
    Status status = sync();
    const Status closed = memory_.close();
    return status.ok() ? closed : status;
  }

 private:
  std::string path_;
  MemoryFile memory_;
  // Whether the browser holds every byte written so far. The file was made
  // empty on the disk.
  bool handedOver_ = true;
};

class WebFileSystem final : public FileSystem {
 public:
  explicit WebFileSystem(std::string root) : root_(std::move(root)) {}

  Status openForReading(const std::string& path,
                        std::unique_ptr<File>& file) override {
    const std::string name = resolve(path);
    const std::int32_t id = wtrOpenRead(name.data(), sizeOf(name));
    if (id < 0) return lastWebFailure(texts::kOpen);
    file = std::make_unique<WebReadFile>(
        id, static_cast<std::int64_t>(wtrFileSize(id)));
    return Status();
  }

  bool matchFile(const std::string& path, std::string& name) override {
    if (kindOf(fullPath(path)) != kNothing) {
      name = path;
      return true;
    }
    const std::optional<std::string> match = matchInFolder(fullPath(path));
    if (!match) return false;
    name = std::string(folderAtSlash(path)) + *match;
    return true;
  }

  Status createTemporary(const std::string& nearPath, std::string& tempPath,
                         std::unique_ptr<File>& file) override {
    const std::string target = resolve(nearPath);
    if (kindOf(target) == kFile &&
        wtrMayWrite(target.data(), sizeOf(target)) == 0) {
      return writeProtected(texts::kReplace);
    }
    const std::string folder(folderAtSlash(nearPath));
    for (;;) {
      std::string candidate =
          temporaryName(folder, std::to_string(nextTemporary_++));
      const std::string full = fullPath(candidate);
      if (wtrCreateNew(full.data(), sizeOf(full)) >= 0) {
        tempPath = std::move(candidate);
        file = std::make_unique<WebNewFile>(full);
        return Status();
      }
      Status status = lastWebFailure(texts::kCreate);
      if (status.code() != Status::Code::kExists || nextTemporary_ > 100000) {
        return status;
      }
    }
  }

  Status listFolder(const std::string& path,
                    std::vector<std::string>& names) override {
    return namesIn(std::string(folderAtSlash(fullPath(path))), names);
  }

  Status link(const std::string&, const std::string&) override {
    return ioFailure(texts::kLink, texts::kNoSecondNames);
  }

  Status rename(const std::string& from, const std::string& to) override {
    return move(fullPath(from), resolve(to), true);
  }

  Status renameNew(const std::string& from, const std::string& to) override {
    return move(fullPath(from), fullPath(to), false);
  }

  Status remove(const std::string& path) override {
    const std::string full = fullPath(path);
    if (wtrRemove(full.data(), sizeOf(full)) < 0) {
      return lastWebFailure(texts::kRemove);
    }
    return Status();
  }

  Status syncDirectory(const std::string&) override { return Status(); }

  std::string folderOf(const std::string& path) override {
    const std::string full = fullPath(path);
    if (wtrFolderName(full.data(), sizeOf(full)) < 0) {
      (void)takePending();
      return FileSystem::folderOf(path);
    }
    return takePending();
  }

  void pause(int milliseconds) override { wtrPause(milliseconds); }

 private:
  enum Kind { kNothing = 0, kFile = 1, kFolder = 2 };

  static int kindOf(const std::string& full) {
    return wtrKind(full.data(), sizeOf(full));
  }

  static Status move(const std::string& from, const std::string& to,
                     bool replace) {
    if (wtrMove(from.data(), sizeOf(from), to.data(), sizeOf(to),
                replace ? 1 : 0) < 0) {
      return lastWebFailure(texts::kRename);
    }
    return Status();
  }

  std::string fullPath(const std::string& path) const {
    if (root_.empty()) return path;
    return root_ + "/" + path;
  }

  // The path of the file that `path` names, after the case-insensitive
  // match.
  std::string resolve(const std::string& path) const {
    const std::string full = fullPath(path);
    if (kindOf(full) != kNothing) return full;
    const std::optional<std::string> match = matchInFolder(full);
    return match ? std::string(folderAtSlash(full)) + *match : full;
  }

  // The name in the folder of `full` that equals its last component up to
  // ASCII letter case.
  static std::optional<std::string> matchInFolder(const std::string& full) {
    std::vector<std::string> names;
    if (!namesIn(std::string(folderAtSlash(full)), names).ok()) {
      return std::nullopt;
    }
    return matchIgnoringAsciiCase(nameAtSlash(full), names);
  }

  std::string root_;
  int nextTemporary_ = 0;
};

}  // namespace

std::unique_ptr<FileSystem> newSystemFileSystem(const std::string& root) {
  return std::make_unique<WebFileSystem>(root);
}

}  // namespace wtr
