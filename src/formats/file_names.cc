/*
 * Maps between file kinds, extensions and names through one table, kExtensions. A typed argument
 * becomes a base name, to which StockFileNames appends the extensions; nameFile goes the other
 * way, from a path to its kind, stem and base name.
 */
#include "formats/file_names.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"
#include "base/paths.h"

namespace wtr {
namespace {

// The extensions must be upper-case here, because nameFile compares them with an upper-cased one.
constexpr std::pair<FileKind, std::string_view> kExtensions[] = {
    {FileKind::kOldIndex, ".IDX"}, {FileKind::kOldPrices, ".WTR"},
    {FileKind::kNewIndex, ".NDX"}, {FileKind::kAkt, ".AKT"},
    {FileKind::kDepot, ".DPT"},    {FileKind::kConfig, ".CFG"},
};

// A dot in a folder name does not count: "data.old/aktien" has no extension, giving npos. A name
// that starts with its only dot, such as ".idx", is all extension.
std::size_t extensionStart(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < lastComponentStart(path)) {
    return std::string_view::npos;
  }
  return dot;
}

}  // namespace

std::string_view extensionOf(FileKind kind) {
  for (const auto& [known, extension] : kExtensions) {
    if (known == kind) return extension;
  }
  return "";
}

std::string makeBaseName(std::string_view argument) {
  std::string name(argument);
  std::transform(name.begin() + lastComponentStart(name), name.end(),
                 name.begin() + lastComponentStart(name), toUpperAscii);
  return name;
}

StockFileNames::StockFileNames(const std::string& baseName)
    : base(baseName),
      oldIndex(baseName + std::string(extensionOf(FileKind::kOldIndex))),
      oldPrices(baseName + std::string(extensionOf(FileKind::kOldPrices))),
      newIndex(baseName + std::string(extensionOf(FileKind::kNewIndex))),
      akt(baseName + std::string(extensionOf(FileKind::kAkt))),
      depot(baseName + std::string(extensionOf(FileKind::kDepot))) {}

const std::string& StockFileNames::of(FileKind kind) const {
  switch (kind) {
    case FileKind::kOldIndex:
      return oldIndex;
    case FileKind::kOldPrices:
      return oldPrices;
    case FileKind::kNewIndex:
      return newIndex;
    case FileKind::kAkt:
      return akt;
    // kConfig would also end up with the depot's name, so callers must not ask for it.
    case FileKind::kDepot:
    case FileKind::kConfig:
      break;
  }
  return depot;
}

std::optional<NamedFile> nameFile(std::string_view path) {
  const std::string extension = extensionOf(path);
  // Upper-casing keeps the length, so the extension's size also measures its spelling in the path:
  // "data/aktien.idx" gives the stem "data/aktien" and the base "data/AKTIEN".
  const std::string_view stem = path.substr(0, path.size() - extension.size());
  for (const auto& [kind, known] : kExtensions) {
    if (extension == known) {
      return NamedFile{kind, std::string(stem), makeBaseName(stem)};
    }
  }
  return std::nullopt;
}

std::string withExtension(std::string_view path, std::string_view extension) {
  // Without an extension the start is npos and substr keeps the whole path, so "aktien" with
  // ".NDX" gives "aktien.NDX".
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
