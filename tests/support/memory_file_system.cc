#include "support/memory_file_system.h"

#include <algorithm>

namespace wtr::testing {
namespace {

class MemoryFile final : public File {
 public:
  MemoryFile(std::map<std::string, ByteVector>& files, std::string path,
             bool writable)
      : files_(files), path_(std::move(path)), writable_(writable) {}

  bool seek(std::int64_t offset) override {
    if (offset < 0) return false;
    position_ = static_cast<std::size_t>(offset);
    return true;
  }

  std::int64_t read(Bytes into) override {
    const auto found = files_.find(path_);
    if (found == files_.end()) return -1;
    const ByteVector& bytes = found->second;
    const std::size_t n = position_ >= bytes.size()
                              ? 0
                              : std::min(into.size(), bytes.size() - position_);
    std::copy_n(bytes.begin() + position_, n, into.begin());
    position_ += n;
    return static_cast<std::int64_t>(n);
  }

  bool write(ConstBytes from) override {
    const auto found = files_.find(path_);
    if (!writable_ || found == files_.end()) return false;
    ByteVector& bytes = found->second;
    bytes.resize(std::max(bytes.size(), position_ + from.size()), 0);
    std::copy(from.begin(), from.end(), bytes.begin() + position_);
    position_ += from.size();
    return true;
  }

  bool sync() override { return true; }
  bool close() override { return true; }

 private:
  std::map<std::string, ByteVector>& files_;
  std::string path_;
  bool writable_;
  std::size_t position_ = 0;
};

}  // namespace

std::unique_ptr<File> MemoryFileSystem::openForReading(
    const std::string& path) {
  if (files.count(path) == 0) return nullptr;
  return std::make_unique<MemoryFile>(files, path, false);
}

std::unique_ptr<File> MemoryFileSystem::create(const std::string& path) {
  files[path].clear();
  return std::make_unique<MemoryFile>(files, path, true);
}

std::unique_ptr<File> MemoryFileSystem::createTemporary(
    const std::string& nearPath, std::string& tempPath) {
  for (int n = 0;; ++n) {
    tempPath = nearPath + ".tmp" + std::to_string(n);
    if (files.count(tempPath) == 0) return create(tempPath);
  }
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  const auto found = files.find(from);
  if (found == files.end()) return false;
  ByteVector bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  return true;
}

bool MemoryFileSystem::remove(const std::string& path) {
  return files.erase(path) > 0;
}

}  // namespace wtr::testing
