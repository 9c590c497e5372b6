/*
 * Prints a listing for each given file, choosing the lister by the file's extension. A lister
 * either fails, which gives only an error message, or fills a Listing whose damage text may
 * accompany a usable listing. Either kind of trouble makes the status 1, but the remaining files
 * are still shown.
 */
#include "dump/show.h"

#include "dump/show_kinds.h"
#include "formats/file_names.h"

namespace wtr {
namespace {

Failure listFile(FileSystem& files, const std::string& path, FileKind kind,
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
  return std::nullopt;
}

}  // namespace

// The comparisons are in upper case, so extensionOf has to deliver that for a name like
// beispiel.idx too.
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
    Listing listing;
    // The kind is taken without a check: callers may pass only paths for which fileKindOf gives
    // one.
    if (Failure failure = listFile(files, path, *fileKindOf(path), listing)) {
      err.print("Fehler: " + *failure + "\n");
      status = 1;
      continue;
    }
    // The blank line separates printed listings only; a file that failed leaves no gap.
    if (!first) out.print("\n");
    out.print(listing.text);
    first = false;
    if (!listing.damage.empty()) {
      err.print("Fehler: " + listing.damage + "\n");
      status = 1;
    }
  }
  return status;
}

}  // namespace wtr
