#include "dump/show.h"

#include "dump/dump_failure.h"
#include "dump/old_files.h"
#include "dump/show_kinds.h"

namespace wtr {
namespace {

Listing listFile(FileSystem& files, const std::string& path, FileKind kind) {
  switch (kind) {
    case FileKind::kOldIndex:
      return listOldIndex(files, path);
    case FileKind::kOldPrices:
      return listOldPrices(files, path);
    case FileKind::kNewIndex:
      return listNewIndex(files, path);
    case FileKind::kAkt:
      return listAktFile(files, path);
    case FileKind::kDepot:
      return listDepotFile(files, path);
    case FileKind::kConfig:
      return listConfigFile(files, path);
  }
  return {};
}

}  // namespace

std::optional<FileKind> fileKindOf(const std::string& path) {
  const std::string extension = extensionOf(path);
  if (extension == ".IDX") return FileKind::kOldIndex;
  if (extension == ".WTR") return FileKind::kOldPrices;
  if (extension == ".NDX") return FileKind::kNewIndex;
  if (extension == ".AKT") return FileKind::kAkt;
  if (extension == ".DPT") return FileKind::kDepot;
  if (extension == ".CFG") return FileKind::kConfig;
  return std::nullopt;
}

int showFiles(FileSystem& files, const std::vector<std::string>& paths,
              Console& out, Console& err) {
  int status = 0;
  bool first = true;
  for (const std::string& path : paths) {
    try {
      const Listing listing = listFile(files, path, *fileKindOf(path));
      if (!first) out.print("\n");
      out.print(listing.text);
      first = false;
      if (!listing.damage.empty()) {
        err.print("Fehler: " + listing.damage + "\n");
        status = 1;
      }
    } catch (const DumpFailure& failure) {
      err.print("Fehler: " + failure.message + "\n");
      status = 1;
    }
  }
  return status;
}

}  // namespace wtr
