// The file system of Windows, through the Win32 API.
//
// Paths are UTF-8 in the program and UTF-16 for the system; '/' and '\'
// both separate their parts. Every file is opened in binary, and shared for
// reading, writing and deleting, so that no handle of the program ever
// stands in the way of one of its own renames. Windows itself matches names
// without regard to letter case; a file that is replaced keeps the spelling
// its name has on the disk.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "platform/file_system.h"
#include "platform/system_failure.h"
#include "platform/system_texts.h"
#include "platform/windows/utf16.h"
#include "platform/windows/windows_errors.h"

namespace wtr {
namespace {

namespace texts = system_texts;

constexpr DWORD kShareAll =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ReadFile and WriteFile take a DWORD count; a large buffer goes in pieces.
constexpr std::size_t kTransferPiece = 1u << 30;

OVERLAPPED at(std::int64_t offset) {
  OVERLAPPED overlapped{};
  const auto position = static_cast<std::uint64_t>(offset);
  overlapped.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
  overlapped.OffsetHigh = static_cast<DWORD>(position >> 32);
  return overlapped;
}

// A file by its handle. A seek only remembers the position, and the next
// read or write names it in its OVERLAPPED: one system call per block.
class WindowsFile final : public File {
 public:
  WindowsFile(HANDLE handle, bool writable)
      : handle_(handle), writable_(writable) {}
  ~WindowsFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }

  Status size(std::int64_t& bytes) override {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(handle_, &size)) return lastFailure(texts::kSize);
    bytes = size.QuadPart;
    return Status();
  }

  Status seek(std::int64_t offset) override {
    if (offset < 0) return failure(texts::kSeek, ERROR_NEGATIVE_SEEK);
    position_ = offset;
    return Status();
  }

  Status read(Bytes into, std::size_t& got) override {
    got = 0;
    while (got < into.size()) {
      const auto piece =
          static_cast<DWORD>(std::min(into.size() - got, kTransferPiece));
      OVERLAPPED overlapped = at(position_);
      DWORD n = 0;
      if (!::ReadFile(handle_, into.data() + got, piece, &n, &overlapped)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF) break;
        return failure(texts::kRead, error);
      }
      if (n == 0) break;
      got += n;
      position_ += n;
    }
    return Status();
  }

  Status write(ConstBytes from) override {
    std::size_t done = 0;
    while (done < from.size()) {
      const auto piece =
          static_cast<DWORD>(std::min(from.size() - done, kTransferPiece));
      OVERLAPPED overlapped = at(position_);
      DWORD n = 0;
      if (!::WriteFile(handle_, from.data() + done, piece, &n, &overlapped)) {
        return lastFailure(texts::kWrite);
      }
      if (n == 0) return failure(texts::kWrite, ERROR_DISK_FULL);
      done += n;
      position_ += n;
    }
    return Status();
  }

  Status sync() override {
    // A file opened for reading has nothing to force, and Windows refuses
    // to flush a handle without write access.
    if (!writable_ && handle_ != INVALID_HANDLE_VALUE) return Status();
    if (!::FlushFileBuffers(handle_)) {
      return lastFailure(texts::kSync);
    }
    return Status();
  }

  Status close() override {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (handle == INVALID_HANDLE_VALUE) {
      return failure(texts::kClose, ERROR_INVALID_HANDLE);
    }
    // The handle is gone even when CloseHandle reports an error.
    if (!::CloseHandle(handle)) return lastFailure(texts::kClose);
    return Status();
  }

 private:
  HANDLE handle_;
  bool writable_;
  std::int64_t position_ = 0;
};

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True for a path that does not depend on the current folder's place:
// "C:...", "\..." and "/..." (the root of the current drive), and
// "\\server\share\...".
bool isAbsolute(std::string_view path) {
  return (!path.empty() && isSeparator(path[0])) ||
         (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':');
}

// Splits a path into its folder ("" for none; with its separator, or the
// drive of "C:NAME") and its last component.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const auto separator = path.find_last_of("/\\");
  if (separator != std::string::npos) {
    return {path.substr(0, separator + 1), path.substr(separator + 1)};
  }
  if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
    return {path.substr(0, 2), path.substr(2)};
  }
  return {"", path};
}

// True when `name` is one of the names Windows keeps for its devices, with
// or without an extension ("CON", "nul.idx", "COM1.NDX"): opening it would
// open the device, not a file.
bool isDeviceName(std::string_view name) {
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (equalIgnoringAsciiCase(name, device)) return true;
  }
  if (name.size() == 4 && name[3] >= '0' && name[3] <= '9') {
    return equalIgnoringAsciiCase(name.substr(0, 3), "COM") ||
           equalIgnoringAsciiCase(name.substr(0, 3), "LPT");
  }
  // COM and LPT with a superscript 1, 2 or 3 ("¹²³" in UTF-8).
  if (name.size() == 5 && name[3] == '\xC2' &&
      (name[4] == '\xB9' || name[4] == '\xB2' || name[4] == '\xB3')) {
    return equalIgnoringAsciiCase(name.substr(0, 3), "COM") ||
           equalIgnoringAsciiCase(name.substr(0, 3), "LPT");
  }
  return false;
}

// The name the system takes for the full path `path`, or the reason it has
// none. A path too long for the classic limit of 260 characters gets the
// "\\?\" form, which has no such limit.
Status systemPath(const std::string& path, std::string_view what,
                  std::wstring& wide) {
  if (isDeviceName(splitPath(path).second)) {
    return ioFailure(what, texts::kDeviceName);
  }
  if (!toUtf16(path, wide)) {
    return ioFailure(what, texts::kNotUtf8);
  }
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  if (wide.size() < MAX_PATH - 12 || wide.starts_with(L"\\\\?\\")) {
    return Status();
  }
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return lastFailure(what);
  std::wstring full(size, L'\0');
  const DWORD length =
      ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return lastFailure(what);
  full.resize(length);
  if (full.starts_with(L"\\\\")) {
    wide = L"\\\\?\\UNC\\" + full.substr(2);
  } else {
    wide = L"\\\\?\\" + full;
  }
  return Status();
}

// `path` with its last component spelled as on the disk, when a file of
// that name up to letter case is there: a rename over it then keeps the
// name's spelling, as a write into it would.
std::wstring withStoredName(const std::wstring& path) {
  const std::size_t start = path.find_last_of(L"\\:") + 1;
  const std::wstring_view name = std::wstring_view(path).substr(start);
  if (name.empty() || name.find_first_of(L"*?") != std::wstring_view::npos) {
    return path;
  }
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileExW(
      path.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return path;
  ::FindClose(search);
  // Only a different spelling of the same name, never a short 8.3 name
  // that happened to match.
  if (::CompareStringOrdinal(name.data(), static_cast<int>(name.size()),
                             found.cFileName, -1, TRUE) != CSTR_EQUAL) {
    return path;
  }
  return path.substr(0, start) + found.cFileName;
}

// The attributes that a replacement or a copy takes over from its original.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class WindowsFileSystem final : public FileSystem {
 public:
  explicit WindowsFileSystem(std::string root) : root_(std::move(root)) {}

  Status openForReading(const std::string& path,
                        std::unique_ptr<File>& file) override {
    return open(fullPath(path), GENERIC_READ, OPEN_EXISTING, texts::kOpen,
                file);
  }

  bool matchFile(const std::string& path, std::string& name) override {
    std::wstring wide;
    if (!systemPath(fullPath(path), texts::kOpen, wide).ok()) return false;
    if (::GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
      return false;
    }
    // Windows matches the name up to letter case itself; the name is taken
    // as the folder spells it.
    const std::wstring stored = withStoredName(wide);
    const std::size_t start = stored.find_last_of(L"\\:") + 1;
    name =
        splitPath(path).first + toUtf8(std::wstring_view(stored).substr(start));
    return true;
  }

  Status createTemporary(const std::string& nearPath, std::string& tempPath,
                         std::unique_ptr<File>& file) override {
    std::wstring target;
    Status status = systemPath(fullPath(nearPath), texts::kCreate, target);
    if (!status.ok()) return status;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    // A folder in the target's place is named now, before anything is
    // written, as the target that cannot be replaced.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return ioFailure(texts::kReplace, texts::kIsFolder);
    }
    const bool replaces = attributes != INVALID_FILE_ATTRIBUTES;
    // A rename would replace a write-protected file as any other; the
    // protection is respected here instead.
    if (replaces && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      return writeProtected(texts::kReplace);
    }
    // A file that another program holds open without letting others delete
    // it (Wertora itself, say) cannot be renamed over: found out now, before
    // anything is written, rather than when the new files go in place.
    if (replaces) {
      const HANDLE probe =
          ::CreateFileW(target.c_str(), DELETE, kShareAll, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (probe == INVALID_HANDLE_VALUE) return lastFailure(texts::kReplace);
      ::CloseHandle(probe);
    }
    // A hidden or system file stays one when it is replaced.
    const DWORD kept = replaces ? attributes & kKeptAttributes : 0;
    HANDLE handle = INVALID_HANDLE_VALUE;
    status = makeName(nearPath, tempPath, [&](const std::wstring& name) {
      handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                             kShareAll, nullptr, CREATE_NEW,
                             kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
      return handle != INVALID_HANDLE_VALUE ? ERROR_SUCCESS : ::GetLastError();
    });
    if (!status.ok()) return status;
    file = std::make_unique<WindowsFile>(handle, /*writable=*/true);
    return Status();
  }

  Status listFolder(const std::string& path,
                    std::vector<std::string>& names) override {
    std::wstring pattern;
    Status status = systemPath(fullPath(splitPath(path).first) + "*",
                               texts::kListFolder, pattern);
    if (!status.ok()) return status;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
      // An empty folder has no entry at all, not even "." at a root.
      if (::GetLastError() == ERROR_FILE_NOT_FOUND) return Status();
      return lastFailure(texts::kListFolder);
    }
    do {
      const std::wstring_view name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(toUtf8(name));
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) return failure(texts::kListFolder, error);
    return Status();
  }

  Status link(const std::string& path, const std::string& newPath) override {
    std::wstring source;
    std::wstring target;
    Status status = systemPath(fullPath(path), texts::kLink, source);
    if (status.ok())
      status = systemPath(fullPath(newPath), texts::kLink, target);
    if (!status.ok()) return status;
    if (!::CreateHardLinkW(target.c_str(), source.c_str(), nullptr)) {
      return nameFailure(texts::kLink);
    }
    return Status();
  }

  Status rename(const std::string& from, const std::string& to) override {
    std::wstring source;
    std::wstring target;
    Status status = systemPath(fullPath(from), texts::kRename, source);
    if (status.ok()) status = systemPath(fullPath(to), texts::kRename, target);
    if (!status.ok()) return status;
    // Write-through: the call returns once the rename is on the disk, which
    // is what syncDirectory does elsewhere.
    if (!::MoveFileExW(source.c_str(), withStoredName(target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return nameFailure(texts::kRename);
    }
    return Status();
  }

  Status renameNew(const std::string& from, const std::string& to) override {
    std::wstring source;
    std::wstring target;
    Status status = systemPath(fullPath(from), texts::kRename, source);
    if (status.ok()) status = systemPath(fullPath(to), texts::kRename, target);
    if (!status.ok()) return status;
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused.
    if (!::MoveFileExW(source.c_str(), target.c_str(),
                       MOVEFILE_WRITE_THROUGH)) {
      return nameFailure(texts::kRename);
    }
    return Status();
  }

  Status remove(const std::string& path) override {
    std::wstring name;
    Status status = systemPath(fullPath(path), texts::kRemove, name);
    if (!status.ok()) return status;
    if (!::DeleteFileW(name.c_str())) return lastFailure(texts::kRemove);
    return Status();
  }

  // Windows has no call that forces a folder to the disk; the renames that
  // would need it are written through already.
  Status syncDirectory(const std::string&) override { return Status(); }

  std::string folderOf(const std::string& path) override {
    std::string folder = splitPath(fullPath(path)).first;
    if (folder.empty()) folder = ".";
    std::wstring wide;
    if (!toUtf16(folder, wide)) return folder;
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return folder;
    std::wstring full(size, L'\0');
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return folder;
    full.resize(length);
    // "C:\daten\" as "C:\daten", but "C:\" as it is.
    if (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return toUtf8(full);
  }

  void pause(int milliseconds) override {
    ::Sleep(static_cast<DWORD>(milliseconds));
  }

 private:
  std::string fullPath(const std::string& path) const {
    if (root_.empty() || isAbsolute(path)) return path;
    if (isSeparator(root_.back())) return root_ + path;
    return root_ + "\\" + path;
  }

  static Status open(const std::string& path, DWORD access, DWORD disposition,
                     std::string_view what, std::unique_ptr<File>& file) {
    std::wstring name;
    Status status = systemPath(path, what, name);
    if (!status.ok()) return status;
    const bool writable = (access & GENERIC_WRITE) != 0;
    // Windows refuses to write a file with the read-only attribute; this
    // says why, and holds where the system would let an administrator
    // through.
    const DWORD existing = ::GetFileAttributesW(name.c_str());
    if (writable && existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
            FILE_ATTRIBUTE_READONLY) {
      return writeProtected(what);
    }
    const HANDLE handle =
        ::CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      const DWORD attributes = ::GetFileAttributesW(name.c_str());
      if (error == ERROR_ACCESS_DENIED &&
          attributes != INVALID_FILE_ATTRIBUTES &&
          (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return ioFailure(what, texts::kIsFolder);
      }
      return failure(what, error);
    }
    // Pipes and devices have names of files too; only a file on a disk is
    // one of ours.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
      ::CloseHandle(handle);
      return ioFailure(what, texts::kNotAFile);
    }
    // An existing file is emptied, keeping its attributes and its other
    // names.
    if (writable && !::SetEndOfFile(handle)) {
      status = lastFailure(what);
      ::CloseHandle(handle);
      return status;
    }
    file = std::make_unique<WindowsFile>(handle, writable);
    return Status();
  }

  // Calls `make` with new names in the folder of `nearPath` until it makes a
  // file under one of them; `make` returns the system's error, which is
  // ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS for a name that is taken.
  template <typename Make>
  Status makeName(const std::string& nearPath, std::string& tempPath,
                  Make make) {
    const std::string folder = splitPath(nearPath).first;
    const std::string run = std::to_string(::GetCurrentProcessId()) + "-";
    for (;;) {
      std::string candidate =
          temporaryName(folder, run + std::to_string(nextTemporary_++));
      std::wstring name;
      Status status = systemPath(fullPath(candidate), texts::kCreate, name);
      if (!status.ok()) return status;
      const DWORD error = make(name);
      if (error == ERROR_SUCCESS) {
        tempPath = std::move(candidate);
        return Status();
      }
      if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ||
          nextTemporary_ > 100000) {
        return failure(texts::kCreate, error);
      }
    }
  }

  std::string root_;
  int nextTemporary_ = 0;
};

}  // namespace

std::unique_ptr<FileSystem> newSystemFileSystem(const std::string& root) {
  return std::make_unique<WindowsFileSystem>(root);
}

}  // namespace wtr
