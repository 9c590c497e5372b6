#include "support/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace wtr::testing {
namespace {

// A fixture that cannot do its work ends the test program, naming what
// failed, as an exception that no one catches would (the WebAssembly build
// has no exceptions).
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// Paths are UTF-8 in the tests, as in the program; std::filesystem takes a
// plain string in the ANSI code page on Windows, so they go as UTF-8.
std::filesystem::path pathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

TempDir::TempDir() {
  // TMPDIR (or /tmp) on POSIX systems, TMP or TEMP on Windows.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        base / ("wtr-test-" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = utf8Of(candidate);
      return;
    }
  }
  fail("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // Windows deletes no file with the read-only attribute; tests make some.
  std::error_code ignored;
  const std::filesystem::path folder = pathOf(path_);
  for (auto entry =
           std::filesystem::recursive_directory_iterator(folder, ignored);
       entry != std::filesystem::recursive_directory_iterator();
       entry.increment(ignored)) {
    if (!entry->is_symlink(ignored)) {
      std::filesystem::permissions(entry->path(),
                                   std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(folder, ignored);
}

std::string sourcePath(const std::string& relative) {
  return std::string(WTR_SOURCE_DIR) + "/" + relative;
}

ByteVector readFile(const std::string& path) {
  std::ifstream in(pathOf(path), std::ios::binary);
  if (!in) fail("cannot read " + path);
  return ByteVector(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const ByteVector& bytes) {
  std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot write " + path);
}

bool fileExists(const std::string& path) {
  return std::filesystem::exists(pathOf(path));
}

std::vector<std::string> listFolder(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(pathOf(folder))) {
    names.push_back(utf8Of(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace wtr::testing
