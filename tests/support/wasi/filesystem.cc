// The part of std::filesystem that the tests use, for WebAssembly: Debian's
// standard library for wasm32-wasi declares it (support/wasi/include) but
// was built without it. Written over WASI's POSIX calls, for POSIX paths
// (no root names), and without exceptions: a failure that no error_code
// takes ends the test program, naming what failed.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

_LIBCPP_BEGIN_NAMESPACE_FILESYSTEM

namespace {

using View = std::string_view;

// Sets `ec` to the failure `error`, or ends the program without one.
void fail(error_code* ec, int error, const char* what, const path& p) {
  // It returns only when there is an error_code to fill, so a caller still has to return its own
  // failure value afterwards.
  if (ec != nullptr) {
    *ec = error_code(error, generic_category());
    return;
  }
  std::fprintf(stderr, "std::filesystem::%s(%s): %s\n", what, p.c_str(),
               std::strerror(error));
  std::abort();
}

// Clears an error left from an earlier call, which the caller would otherwise take for a failure
// of this one.
void succeed(error_code* ec) {
  if (ec != nullptr) ec->clear();
}

file_type typeOf(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return file_type::regular;
    case S_IFDIR:
      return file_type::directory;
    case S_IFLNK:
      return file_type::symlink;
    case S_IFBLK:
      return file_type::block;
    case S_IFCHR:
      return file_type::character;
    case S_IFIFO:
      return file_type::fifo;
    default:
      return file_type::unknown;
  }
}

file_type typeOfEntry(unsigned char type) {
  switch (type) {
    case DT_REG:
      return file_type::regular;
    case DT_DIR:
      return file_type::directory;
    case DT_LNK:
      return file_type::symlink;
    case DT_BLK:
      return file_type::block;
    case DT_CHR:
      return file_type::character;
    default:
      return file_type::unknown;
  }
}

// Looks up `p` by stat, or by lstat when a link is to be described itself, and leaves the raw
// result in `info` for callers that need size or times. A missing file gives not_found even
// without an error_code and does not end the program; other failures go through fail and give
// none.
file_status statusOf(const path& p, bool followLinks, error_code* ec,
                     struct stat* info = nullptr) {
  struct stat local;
  if (info == nullptr) info = &local;
  const int result =
      followLinks ? ::stat(p.c_str(), info) : ::lstat(p.c_str(), info);
  if (result != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      // A missing file is a status, and an error only for the caller.
      if (ec != nullptr) *ec = error_code(error, generic_category());
      return file_status(file_type::not_found);
    }
    fail(ec, error, "status", p);
    return file_status(file_type::none);
  }
  succeed(ec);
  return file_status(typeOf(info->st_mode),
                     static_cast<perms>(info->st_mode & 07777));
}

file_time_type timeOf(const struct timespec& time) {
  return file_time_type(chrono::duration_cast<file_time_type::duration>(
      chrono::seconds(time.tv_sec) + chrono::nanoseconds(time.tv_nsec)));
}

// The start of the last element of a POSIX path, after its last separator.
size_t lastElement(View text) {
  const size_t slash = text.rfind('/');
  return slash == View::npos ? 0 : slash + 1;
}

// The elements of a path, an empty one for a separator at its end.
std::vector<View> elementsOf(View text) {
  // For example "/a//b/" gives "/", "a", "b" and an empty element: a run of separators counts as
  // one, and several at the start are still one root.
  std::vector<View> elements;
  size_t start = 0;
  while (start < text.size() && text[start] == '/') ++start;
  if (start > 0) elements.push_back(View("/"));
  while (start < text.size()) {
    size_t end = text.find('/', start);
    if (end == View::npos) end = text.size();
    elements.push_back(text.substr(start, end - start));
    start = end;
    while (start < text.size() && text[start] == '/') ++start;
    if (start == text.size() && end < text.size()) elements.push_back(View());
  }
  return elements;
}

}  // namespace

// The parts of a path.

path::__string_view path::__root_name() const { return {}; }

path::__string_view path::__root_directory() const {
  return !__pn_.empty() && __pn_[0] == '/' ? View(__pn_).substr(0, 1) : View();
}

path::__string_view path::__root_path_raw() const { return __root_directory(); }

path::__string_view path::__relative_path() const {
  const View text = __pn_;
  const size_t start = text.find_first_not_of('/');
  return start == View::npos ? View() : text.substr(start);
}

path::__string_view path::__filename() const {
  const View text = __pn_;
  if (text.empty() || text.back() == '/') return {};
  return text.substr(lastElement(text));
}

// Cuts off the file name and the separators before it: "/a/b" gives "/a", and "a/b/", whose file
// name is empty, gives "a/b". A path without a relative part, such as "/", is its own parent.
path::__string_view path::__parent_path() const {
  const View text = __pn_;
  if (__relative_path().empty()) return text;
  size_t end = text.size() - __filename().size();
  while (end > 0 && text[end - 1] == '/') --end;
  // "/a" is cut down to nothing by the loop, so its root is put back; "a" has none and keeps an
  // empty parent.
  if (end == 0 && text[0] == '/') end = 1;
  return text.substr(0, end);
}

// The name up to its last dot, so "a.tar.gz" gives "a.tar". A dot at the start begins no
// extension: ".profile" is all stem, as are "." and "..".
path::__string_view path::__stem() const {
  const View name = __filename();
  if (name == "." || name == "..") return name;
  const size_t dot = name.rfind('.');
  return dot == View::npos || dot == 0 ? name : name.substr(0, dot);
}

path::__string_view path::__extension() const {
  const View name = __filename();
  return name.substr(__stem().size());
}

// Compares element by element, so "a//b" equals "a/b", and "a/b" comes before "a-b" although '-'
// sorts before '/' as a character. If one path starts with all the elements of the other, the
// shorter comes first.
int path::__compare(__string_view other) const {
  const std::vector<View> mine = elementsOf(__pn_);
  const std::vector<View> theirs = elementsOf(other);
  for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
    if (const int order = mine[i].compare(theirs[i]); order != 0) return order;
  }
  if (mine.size() == theirs.size()) return 0;
  return mine.size() < theirs.size() ? -1 : 1;
}

// Operations.

file_status __status(const path& p, error_code* ec) {
  return statusOf(p, true, ec);
}

file_status __symlink_status(const path& p, error_code* ec) {
  return statusOf(p, false, ec);
}

bool __create_directory(const path& p, error_code* ec) {
  if (::mkdir(p.c_str(), 0777) == 0) {
    succeed(ec);
    return true;
  }
  // Kept before statusOf runs, whose own call may change errno.
  const int error = errno;
  // A folder that is there already is no failure, but the result is false because nothing was
  // created; a file of that name is still an error.
  if (error == EEXIST && is_directory(statusOf(p, true, nullptr))) {
    succeed(ec);
    return false;
  }
  fail(ec, error, "create_directory", p);
  return false;
}

bool __equivalent(const path& first, const path& second, error_code* ec) {
  struct stat one;
  struct stat two;
  if (::stat(first.c_str(), &one) != 0) {
    fail(ec, errno, "equivalent", first);
    return false;
  }
  if (::stat(second.c_str(), &two) != 0) {
    fail(ec, errno, "equivalent", second);
    return false;
  }
  succeed(ec);
  return one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

uintmax_t __file_size(const path& p, error_code* ec) {
  struct stat info;
  if (::stat(p.c_str(), &info) != 0) {
    fail(ec, errno, "file_size", p);
    return static_cast<uintmax_t>(-1);
  }
  succeed(ec);
  return static_cast<uintmax_t>(info.st_size);
}

file_time_type __last_write_time(const path& p, error_code* ec) {
  struct stat info;
  if (::stat(p.c_str(), &info) != 0) {
    fail(ec, errno, "last_write_time", p);
    return file_time_type::min();
  }
  succeed(ec);
  return timeOf(info.st_mtim);
}

// WASI has no permission bits: setting them fails, as on a file system
// that keeps none.
void __permissions(const path& p, perms, perm_options, error_code* ec) {
  fail(ec, ENOTSUP, "permissions", p);
}

bool __remove(const path& p, error_code* ec) {
  struct stat info;
  // lstat does not follow links, so a link to a folder is unlinked and the folder stays. If lstat
  // fails, unlink is tried and sets the errno looked at below.
  const bool folder = ::lstat(p.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  if ((folder ? ::rmdir(p.c_str()) : ::unlink(p.c_str())) == 0) {
    succeed(ec);
    return true;
  }
  if (errno == ENOENT) {
    succeed(ec);
    return false;
  }
  fail(ec, errno, "remove", p);
  return false;
}

// Removes what is in a folder before the folder itself, since rmdir takes only empty ones, and
// returns the number removed: 3 for a folder with two files. A missing path gives 0 and no error.
uintmax_t __remove_all(const path& p, error_code* ec) {
  struct stat info;
  if (::lstat(p.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      succeed(ec);
      return 0;
    }
    fail(ec, errno, "remove_all", p);
    return static_cast<uintmax_t>(-1);
  }
  uintmax_t removed = 0;
  if (S_ISDIR(info.st_mode)) {
    // The names are gathered and the folder closed first, so nothing is removed while readdir is
    // still going through it, and a deep tree does not keep a folder open per level.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(p.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        const View name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
      }
      ::closedir(dir);
    }
    for (const std::string& name : names) {
      error_code inner;
      const uintmax_t count = __remove_all(p / name, &inner);
      if (inner) {
        if (ec != nullptr) *ec = inner;
        return static_cast<uintmax_t>(-1);
      }
      removed += count;
    }
  }
  error_code last;
  if (__remove(p, &last)) ++removed;
  if (last) {
    fail(ec, last.value(), "remove_all", p);
    return static_cast<uintmax_t>(-1);
  }
  succeed(ec);
  return removed;
}

void __rename(const path& from, const path& to, error_code* ec) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    fail(ec, errno, "rename", from);
    return;
  }
  succeed(ec);
}

// Copies the bytes of `from` into a new file `to`; the options are not
// looked at: the tests copy only to names that are free.
bool __copy_file(const path& from, const path& to, copy_options,
                 error_code* ec) {
  const int in = ::open(from.c_str(), O_RDONLY);
  if (in < 0) {
    fail(ec, errno, "copy_file", from);
    return false;
  }
  // O_EXCL makes the call fail when `to` exists, so no file is overwritten.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    fail(ec, error, "copy_file", to);
    return false;
  }
  char buffer[65536];
  ssize_t got;
  int error = 0;
  while ((got = ::read(in, buffer, sizeof buffer)) > 0) {
    if (::write(out, buffer, static_cast<size_t>(got)) != got) {
      error = errno != 0 ? errno : EIO;
      break;
    }
  }
  if (got < 0) error = errno;
  ::close(in);
  // A write error may show up only at close, so its result counts too, but an earlier error is
  // kept.
  if (::close(out) != 0 && error == 0) error = errno;
  if (error != 0) {
    fail(ec, error, "copy_file", to);
    return false;
  }
  succeed(ec);
  return true;
}

void __resize_file(const path& p, uintmax_t size, error_code* ec) {
  if (::truncate(p.c_str(), static_cast<off_t>(size)) != 0) {
    fail(ec, errno, "resize_file", p);
    return;
  }
  succeed(ec);
}

// `to` is stored as the text of the link and need not exist; a relative one is resolved from the
// folder of `link`.
void __create_symlink(const path& to, const path& link, error_code* ec) {
  if (::symlink(to.c_str(), link.c_str()) != 0) {
    fail(ec, errno, "create_symlink", link);
    return;
  }
  succeed(ec);
}

path __temp_directory_path(error_code* ec) {
  const char* folder = std::getenv("TMPDIR");
  path p = folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
  // statusOf gets no error_code here, so a missing folder comes back as not_found and is reported
  // below as ENOTDIR.
  if (!is_directory(statusOf(p, true, nullptr))) {
    fail(ec, ENOTDIR, "temp_directory_path", p);
    return {};
  }
  succeed(ec);
  return p;
}

// Directory entries and the iterators.

error_code directory_entry::__do_refresh() noexcept {
  __data_.__reset();
  error_code error;
  struct stat info;
  const file_status own = statusOf(__p_, false, &error, &info);
  if (!status_known(own) || own.type() == file_type::not_found) {
    return error;
  }
  __data_.__type_ = own.type();
  __data_.__sym_perms_ = own.permissions();
  __data_.__non_sym_perms_ = own.permissions();
  __data_.__size_ = static_cast<uintmax_t>(info.st_size);
  __data_.__nlink_ = static_cast<uintmax_t>(info.st_nlink);
  __data_.__write_time_ = timeOf(info.st_mtim);
  __data_.__cache_type_ = own.type() == file_type::symlink
                              ? directory_entry::_RefreshSymlink
                              : directory_entry::_RefreshNonSymlink;
  return {};
}

// An open folder and the entry it stands on. The iterators hold it by shared_ptr, so copies of an
// iterator move together and the folder is closed when the last one goes.
class __dir_stream {
 public:
  // With an error_code a failed open leaves `dir_` null, so good() has to be asked before
  // advance().
  __dir_stream(const path& root, error_code* ec) : root_(root) {
    dir_ = ::opendir(root.c_str());
    if (dir_ == nullptr) fail(ec, errno, "directory_iterator", root);
  }
  ~__dir_stream() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  bool good() const { return dir_ != nullptr; }

  // Moves to the next entry; false at the end.
  bool advance() {
    while (const dirent* entry = ::readdir(dir_)) {
      const View name = entry->d_name;
      if (name == "." || name == "..") continue;
      entry_.__assign_iter_entry(
          root_ / name,
          directory_entry::__create_iter_result(typeOfEntry(entry->d_type)));
      return true;
    }
    return false;
  }

  path root_;
  DIR* dir_;
  directory_entry entry_;
};

directory_iterator::directory_iterator(const path& p, error_code* ec,
                                       directory_options) {
  succeed(ec);
  __imp_ = std::make_shared<__dir_stream>(p, ec);
  // An iterator without a stream is the end iterator, so an empty folder and one that cannot be
  // opened both give the end at once; `ec` tells them apart.
  if (!__imp_->good() || !__imp_->advance()) __imp_.reset();
}

directory_iterator& directory_iterator::__increment(error_code* ec) {
  succeed(ec);
  if (!__imp_->advance()) __imp_.reset();
  return *this;
}

const directory_entry& directory_iterator::__dereference() const {
  return __imp_->entry_;
}

// The folders the walk is in, the starting one first and the innermost last. Each stream stands on
// a current entry, in the outer ones the folder that was entered from there.
struct recursive_directory_iterator::__shared_imp {
  std::vector<std::shared_ptr<__dir_stream>> stack;
  directory_options options;
};

recursive_directory_iterator::recursive_directory_iterator(
    const path& p, directory_options options, error_code* ec)
    : __rec_(true) {
  succeed(ec);
  auto top = std::make_shared<__dir_stream>(p, ec);
  if (!top->good() || !top->advance()) return;
  __imp_ = std::make_shared<__shared_imp>();
  __imp_->options = options;
  __imp_->stack.push_back(std::move(top));
}

directory_options recursive_directory_iterator::options() const {
  return __imp_->options;
}

int recursive_directory_iterator::depth() const {
  return static_cast<int>(__imp_->stack.size()) - 1;
}

const directory_entry& recursive_directory_iterator::__dereference() const {
  return __imp_->stack.back()->entry_;
}

bool recursive_directory_iterator::__try_recursion(error_code* ec) {
  const directory_entry& entry = __dereference();
  error_code ignored;
  // Links to folders are not entered, whatever the options say, so a link back to an outer folder
  // cannot make the walk endless.
  if (!entry.is_directory(ignored) || entry.is_symlink(ignored)) return false;
  auto inner = std::make_shared<__dir_stream>(entry.path(), ec);
  if (!inner->good()) return false;
  // An empty folder is not pushed, because __dereference needs a current entry in the innermost
  // stream.
  if (inner->advance()) {
    __imp_->stack.push_back(std::move(inner));
    return true;
  }
  return false;
}

// Goes to the next entry of the innermost folder. A folder that is used up is popped, and its
// parent, still standing on it, moves on to what follows; when the last is popped the iterator
// becomes the end.
void recursive_directory_iterator::__advance(error_code* ec) {
  succeed(ec);
  while (!__imp_->stack.empty()) {
    if (__imp_->stack.back()->advance()) return;
    __imp_->stack.pop_back();
  }
  __imp_.reset();
}

recursive_directory_iterator& recursive_directory_iterator::__increment(
    error_code* ec) {
  succeed(ec);
  // Read before it is set back to true: disable_recursion_pending() holds for one step.
  const bool recurse = recursion_pending();
  __rec_ = true;
  if (recurse && __try_recursion(ec)) return *this;
  __advance(ec);
  return *this;
}

// Leaves the innermost folder without its remaining entries and goes on in its parent; at depth 0
// this empties the stack and gives the end.
void recursive_directory_iterator::__pop(error_code* ec) {
  succeed(ec);
  __imp_->stack.pop_back();
  __rec_ = true;
  __advance(ec);
}

_LIBCPP_END_NAMESPACE_FILESYSTEM
