/*
 * Picks the listing for a file by its name and finds the second file that some listings need. A
 * path is first split into its kind and its backup end, and both then steer the dispatch. For a
 * price file or an AKT file the index beside it is worked out before the listing starts, so that a
 * backup is read with the index of the same backup where there is one.
 */
#include "listing/show.h"

#include "replacement/backup_names.h"
#include "base/paths.h"
#include "formats/file_names.h"
#include "listing/show_kinds.h"

namespace wtr {

Status listFile(FileSystem& files, const std::string& path,
                const ShownFile& named, Listing& listing) {
  switch (named.kind) {
    case FileKind::kOldIndex:
      return listOldIndex(files, path, listing);
    case FileKind::kOldPrices:
      return listOldPrices(files, path,
                           fileBeside(files, path, named.backupEnd,
                                      extensionOf(FileKind::kOldIndex)),
                           listing);
    case FileKind::kNewIndex:
      return listNewIndex(files, path, listing);
    case FileKind::kAkt:
      return listAktFile(files, path,
                         fileBeside(files, path, named.backupEnd,
                                    extensionOf(FileKind::kNewIndex)),
                         listing);
    case FileKind::kDepot:
      return listDepotFile(files, path, listing);
    case FileKind::kConfig:
      return listConfigFile(files, path, listing);
  }
  return Status();
}

std::optional<ShownFile> shownFile(const std::string& path) {
  std::string_view name = lastComponent(path);
  const BackupEnd end = backupEndOf(name);
  const std::string backupEnd(name.substr(name.size() - end.length));
  // The end was copied out before it is cut off here, because nameFile goes by the extension in
  // front of it: "WTR.CFG.BAK" becomes "WTR.CFG".
  name.remove_suffix(end.length);
  const std::optional<NamedFile> named = nameFile(name);
  if (!named) return std::nullopt;
  return ShownFile{named->kind, backupEnd};
}

std::string fileBeside(FileSystem& files, const std::string& path,
                       const std::string& backupEnd,
                       std::string_view extension) {
  // Just the length of backupEnd is used, so it must be the end of this very path: "x.akt.2.bak"
  // less the 6 characters of ".2.bak" gives "x.akt", whose extension is then replaced.
  const std::string file = withExtension(
      std::string_view(path).substr(0, path.size() - backupEnd.size()),
      extension);
  std::string backup;
  if (!backupEnd.empty() && files.matchFile(file + backupEnd, backup)) {
    return backup;
  }
  return file;
}

}  // namespace wtr
