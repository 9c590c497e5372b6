/*
 * Keeps files in a map from full name to shared contents. Lookups that ignore case go through
 * resolve, which compares the last component with the names in the same folder. Links share one
 * byte vector, and renaming moves the pointer without copying bytes. Opened files are MemoryFile
 * objects built on that same pointer and given the size limit.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <string_view>

#include "base/ascii.h"
#include "base/paths.h"
#include "formats/file_names.h"
#include "platform/system_failure.h"
#include "platform/system_texts.h"

namespace wtr::testing {
namespace {

// Splits a path into its folder ("" for none) and its last component.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  // Only '/' separates. The folder keeps its slash, so the two parts joined give the path again:
  // "in/a.idx" becomes "in/" and "a.idx".
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

Status notFound(std::string_view what) {
  return Status::notFound(failureReason(what, system_texts::kNotFound));
}

Status exists(std::string_view what) {
  return Status::exists(failureReason(what, system_texts::kExists));
}

}  // namespace

void MemoryFileSystem::setFile(const std::string& path,
                               const ByteVector& bytes) {
  // Makes a new vector instead of overwriting the old one, so another name linked to the old
  // contents keeps them.
  files_[path] = std::make_shared<ByteVector>(bytes);
}

std::optional<ByteVector> MemoryFileSystem::file(
    const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  // Returns a copy, which later changes to the file do not reach.
  return *found->second;
}

std::vector<std::string> MemoryFileSystem::names() const {
  std::vector<std::string> names;
  for (const auto& [name, contents] : files_) names.push_back(name);
  return names;
}

// An exact name wins over one that differs in case. The folder must match exactly: with
// "in/Abc.idx" stored, "in/ABC.IDX" finds it, but "IN/abc.idx" comes back unchanged. Since a path
// without a match is returned as it is, callers must still check that the result exists.
std::string MemoryFileSystem::resolve(const std::string& path) const {
  if (files_.count(path) != 0) return path;
  const auto [folder, name] = splitPath(path);
  const std::optional<std::string> match =
      matchIgnoringAsciiCase(name, namesIn(folder));
  return match ? folder + *match : path;
}

std::string MemoryFileSystem::temporaryName(const std::string& nearPath) {
  const std::string folder = splitPath(nearPath).first;
  std::string candidate;
  // The counter never goes back, so a name is not given out again after its file was removed. It
  // starts at 0: near "in/a.idx" the first try is "in/wtr3to35-0.tmp".
  do {
    candidate =
        folder + "wtr3to35-" + std::to_string(nextTemporary_++) + ".tmp";
  } while (files_.count(candidate) != 0);
  return candidate;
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

Status MemoryFileSystem::openForReading(const std::string& path,
                                        std::unique_ptr<File>& file) {
  const auto found = files_.find(resolve(path));
  if (found == files_.end()) return notFound(system_texts::kOpen);
  file = std::make_unique<MemoryFile>(found->second, false, maxFileSize_);
  return Status();
}

bool MemoryFileSystem::matchFile(const std::string& path, std::string& name) {
  const std::string found = resolve(path);
  // Needed because resolve also returns names that no file has; `name` is then left untouched.
  if (files_.count(found) == 0) return false;
  name = found;
  return true;
}

Status MemoryFileSystem::createTemporary(const std::string& nearPath,
                                         std::string& tempPath,
                                         std::unique_ptr<File>& file) {
  tempPath = temporaryName(nearPath);
  Contents& contents = files_[tempPath];
  contents = std::make_shared<ByteVector>();
  file = std::make_unique<MemoryFile>(contents, true, maxFileSize_);
  return Status();
}

Status MemoryFileSystem::listFolder(const std::string& path,
                                    std::vector<std::string>& names) {
  // Lists the folder part of `path`: "in/" and "in/a.idx" list "in/", while "in" lists the names
  // without a folder. The names are appended to what the caller passed, and an empty folder is no
  // error.
  const std::vector<std::string> inFolder = namesIn(splitPath(path).first);
  names.insert(names.end(), inFolder.begin(), inFolder.end());
  return Status();
}

std::vector<std::string> MemoryFileSystem::namesIn(
    const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& [name, contents] : files_) {
    const auto [nameFolder, last] = splitPath(name);
    // Files in deeper folders are left out: "a/b/c" has the folder "a/b/", not "a/".
    if (nameFolder == folder) names.push_back(last);
  }
  return names;
}

Status MemoryFileSystem::link(const std::string& path,
                              const std::string& newPath) {
  const auto found = files_.find(resolve(path));
  if (found == files_.end()) return notFound(system_texts::kLink);
  if (files_.count(resolve(newPath)) != 0) {
    return exists(system_texts::kLink);
  }
  // Both names now hold the same pointer, and the contents stay until the last holder is gone.
  files_[newPath] = found->second;
  return Status();
}

Status MemoryFileSystem::rename(const std::string& from,
                                const std::string& to) {
  // The source must match exactly; only the target is looked up without regard to case, so an
  // existing file is replaced under its stored spelling.
  const auto found = files_.find(from);
  if (found == files_.end()) return notFound(system_texts::kRename);
  const std::string target = resolve(to);
  if (target == from) return Status();
  // The pointer is taken before erase, which invalidates `found`.
  Contents contents = found->second;
  files_.erase(found);
  files_[target] = std::move(contents);
  return Status();
}

Status MemoryFileSystem::renameNew(const std::string& from,
                                   const std::string& to) {
  const auto found = files_.find(from);
  if (found == files_.end()) return notFound(system_texts::kRename);
  // Checked before anything is changed, so a refused rename leaves both files in place.
  if (files_.count(resolve(to)) != 0) {
    return exists(system_texts::kRename);
  }
  Contents contents = found->second;
  files_.erase(found);
  files_[to] = std::move(contents);
  return Status();
}

Status MemoryFileSystem::remove(const std::string& path) {
  // Removes the name of exactly this spelling; a link to the same contents stays.
  if (files_.erase(path) == 0) return notFound(system_texts::kRemove);
  return Status();
}

// There is no disk to bring up to date, so this succeeds for any path.
Status MemoryFileSystem::syncDirectory(const std::string&) { return Status(); }

void MemoryFileSystem::pause(int) {}

}  // namespace wtr::testing
