#include "support/memory_file_system.h"

#include <algorithm>
#include <string_view>

namespace wtr::testing {
namespace {

class MemoryFile final : public File {
 public:
  MemoryFile(std::shared_ptr<ByteVector> contents, bool writable,
             std::int64_t maxFileSize)
      : contents_(std::move(contents)),
        writable_(writable),
        maxFileSize_(maxFileSize) {}

  bool seek(std::int64_t offset) override {
    if (!open_ || offset < 0) return false;
    position_ = offset;
    return true;
  }

  std::int64_t read(Bytes into) override {
    if (!open_) return -1;
    const auto size = static_cast<std::int64_t>(contents_->size());
    if (position_ >= size) return 0;
    const std::int64_t n =
        std::min(static_cast<std::int64_t>(into.size()), size - position_);
    std::copy_n(contents_->begin() + position_, n, into.begin());
    position_ += n;
    return n;
  }

  bool write(ConstBytes from) override {
    if (!open_ || !writable_) return false;
    if (from.empty()) return true;
    if (position_ >= maxFileSize_) return false;
    // Past the limit only what fits below it goes in, as a system that
    // limits the file size writes short and then refuses.
    const auto room = static_cast<std::size_t>(maxFileSize_ - position_);
    const std::size_t n = std::min(from.size(), room);
    const auto end = static_cast<std::size_t>(position_) + n;
    if (contents_->size() < end) contents_->resize(end, 0);
    std::copy_n(from.begin(), n, contents_->begin() + position_);
    position_ += static_cast<std::int64_t>(n);
    return n == from.size();
  }

  bool sync() override { return open_; }

  bool close() override {
    const bool wasOpen = open_;
    open_ = false;
    return wasOpen;
  }

 private:
  std::shared_ptr<ByteVector> contents_;
  bool writable_;
  std::int64_t maxFileSize_;
  std::int64_t position_ = 0;
  bool open_ = true;
};

// Splits a path into its folder ("" for none) and its last component.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

void MemoryFileSystem::setFile(const std::string& path,
                               const ByteVector& bytes) {
  files_[path] = std::make_shared<ByteVector>(bytes);
}

std::optional<ByteVector> MemoryFileSystem::file(
    const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return *found->second;
}

std::vector<std::string> MemoryFileSystem::names() const {
  std::vector<std::string> names;
  for (const auto& [name, contents] : files_) names.push_back(name);
  return names;
}

std::string MemoryFileSystem::resolve(const std::string& path) const {
  if (files_.count(path) != 0) return path;
  const auto [folder, name] = splitPath(path);
  if (name.empty()) return path;
  // The map is sorted, so the first match is the first in byte order.
  for (const auto& [candidate, contents] : files_) {
    const auto [candidateFolder, candidateName] = splitPath(candidate);
    if (candidateFolder == folder &&
        equalIgnoringAsciiCase(candidateName, name)) {
      return candidate;
    }
  }
  return path;
}

ByteVector& MemoryFileSystem::contents(const std::string& path) {
  Contents& entry = files_[path];
  if (entry == nullptr) {
    entry = std::make_shared<ByteVector>();
  } else if (entry.use_count() > 1) {
    entry = std::make_shared<ByteVector>(*entry);  // shared with a copy
  }
  return *entry;
}

std::unique_ptr<File> MemoryFileSystem::openForReading(
    const std::string& path) {
  const auto found = files_.find(resolve(path));
  if (found == files_.end()) return nullptr;
  return std::make_unique<MemoryFile>(found->second, false, maxFileSize_);
}

std::unique_ptr<File> MemoryFileSystem::create(const std::string& path) {
  Contents& contents = files_[resolve(path)];
  if (contents == nullptr) {
    contents = std::make_shared<ByteVector>();
  } else {
    contents->clear();
  }
  return std::make_unique<MemoryFile>(contents, true, maxFileSize_);
}

std::unique_ptr<File> MemoryFileSystem::createTemporary(
    const std::string& nearPath, std::string& tempPath) {
  const std::string folder = splitPath(nearPath).first;
  std::string candidate;
  do {
    candidate =
        folder + "wtr3to35-" + std::to_string(nextTemporary_++) + ".tmp";
  } while (files_.count(candidate) != 0);
  Contents& contents = files_[candidate];
  contents = std::make_shared<ByteVector>();
  tempPath = candidate;
  return std::make_unique<MemoryFile>(contents, true, maxFileSize_);
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const auto found = files_.find(from);
  if (found == files_.end()) return false;
  const std::string target = resolve(to);
  if (target == from) return true;
  Contents contents = found->second;
  files_.erase(found);
  files_[target] = std::move(contents);
  return true;
}

bool MemoryFileSystem::remove(const std::string& path) {
  return files_.erase(path) != 0;
}

bool MemoryFileSystem::syncDirectory(const std::string&) { return true; }

}  // namespace wtr::testing
