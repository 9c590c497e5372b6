// The parts of a path as the user types it: a folder part, which may be
// empty, and the last component, after the last '/' or '\' (DOS and Windows
// separate with '\', and both kinds reach every build).

#ifndef WTR_BASE_PATHS_H_
#define WTR_BASE_PATHS_H_

#include <cstddef>
#include <string_view>

namespace wtr {

// Where the last component of `path` starts: after its last '/' or '\'.
constexpr std::size_t lastComponentStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// The last component of `path`.
constexpr std::string_view lastComponent(std::string_view path) {
  return path.substr(lastComponentStart(path));
}

// The folder part of `path`, with its last separator; empty for a path in
// the current folder.
constexpr std::string_view folderPart(std::string_view path) {
  return path.substr(0, lastComponentStart(path));
}

}  // namespace wtr

#endif  // WTR_BASE_PATHS_H_
