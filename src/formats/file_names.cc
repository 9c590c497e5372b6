#include "formats/file_names.h"

#include <algorithm>

namespace wtr {
namespace {

std::size_t extensionStart(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < lastComponentStart(path)) {
    return std::string_view::npos;
  }
  return dot;
}

}  // namespace

std::string makeBaseName(std::string_view argument) {
  std::string name(argument);
  std::transform(name.begin() + lastComponentStart(name), name.end(),
                 name.begin() + lastComponentStart(name), toUpperAscii);
  return name;
}

std::string withExtension(std::string_view path, std::string_view extension) {
  return std::string(path.substr(0, extensionStart(path))) +
         std::string(extension);
}

std::string extensionOf(std::string_view path) {
  const std::size_t dot = extensionStart(path);
  if (dot == std::string_view::npos) return "";
  std::string extension(path.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 toUpperAscii);
  return extension;
}

}  // namespace wtr
