#include "inspect/show.h"

#include "formats/file_names.h"
#include "inspect/messages.h"
#include "inspect/show_kinds.h"

namespace wtr {
namespace {

Status listFile(FileSystem& files, const std::string& path, FileKind kind,
                Listing& listing) {
  switch (kind) {
    case FileKind::kOldIndex:
      return listOldIndex(files, path, listing);
    case FileKind::kOldPrices:
      return listOldPrices(files, path, listing);
    case FileKind::kNewIndex:
      return listNewIndex(files, path, listing);
    case FileKind::kAkt:
      return listAktFile(files, path, listing);
    case FileKind::kDepot:
      return listDepotFile(files, path, listing);
    case FileKind::kConfig:
      return listConfigFile(files, path, listing);
  }
  return Status();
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
  int exitStatus = 0;
  bool first = true;
  for (const std::string& path : paths) {
    Listing listing;
    const Status listed = listFile(files, path, *fileKindOf(path), listing);
    if (!listed.ok()) {
      err.print(dump_messages::errorLine(listed.reason()));
      exitStatus = 1;
      continue;
    }
    if (!first) out.print("\n");
    out.print(listing.text);
    first = false;
    if (!listing.damage.empty()) {
      err.print(dump_messages::errorLine(listing.damage));
      exitStatus = 1;
    }
  }
  return exitStatus;
}

}  // namespace wtr
