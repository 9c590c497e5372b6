/*
 * Lists files one after the other: namedFile finds the kind from the extension, listFile calls the
 * matching listing, and showFiles prints the result or the error. Price files and AKT files are
 * listed along with their index, which fileBeside locates. A failure changes the exit status but
 * does not stop the loop.
 */
#include "inspect/show.h"

#include "formats/file_names.h"
#include "inspect/messages.h"
#include "inspect/show_kinds.h"
#include "replacement/backup_names.h"

namespace wtr {
namespace {

Status listFile(FileSystem& files, const std::string& path,
                const NamedFile& named, Listing& listing) {
  switch (named.kind) {
    case FileKind::kOldIndex:
      return listOldIndex(files, path, listing);
    case FileKind::kOldPrices:
      return listOldPrices(files, path,
                           fileBeside(files, path, named.backupEnd, ".IDX"),
                           listing);
    case FileKind::kNewIndex:
      return listNewIndex(files, path, listing);
    case FileKind::kAkt:
      return listAktFile(files, path,
                         fileBeside(files, path, named.backupEnd, ".NDX"),
                         listing);
    case FileKind::kDepot:
      return listDepotFile(files, path, listing);
    case FileKind::kConfig:
      return listConfigFile(files, path, listing);
  }
  return Status();
}

}  // namespace

std::optional<NamedFile> namedFile(const std::string& path) {
  std::string_view name = lastComponent(path);
  const BackupEnd end = backupEndOf(name);
  // Copied before the suffix is removed, since `name` no longer covers it afterwards. For
  // "A.NDX.2.BAK" the end is ".2.BAK", and the extension is then taken from "A.NDX".
  const std::string backupEnd(name.substr(name.size() - end.length));
  name.remove_suffix(end.length);
  const std::string extension = extensionOf(name);
  static constexpr std::pair<std::string_view, FileKind> kKinds[] = {
      {".IDX", FileKind::kOldIndex}, {".WTR", FileKind::kOldPrices},
      {".NDX", FileKind::kNewIndex}, {".AKT", FileKind::kAkt},
      {".DPT", FileKind::kDepot},    {".CFG", FileKind::kConfig},
  };
  for (const auto& [known, kind] : kKinds) {
    if (extension == known) return NamedFile{kind, backupEnd};
  }
  return std::nullopt;
}

std::string fileBeside(FileSystem& files, const std::string& path,
                       const std::string& backupEnd,
                       std::string_view extension) {
  // `backupEnd` must be the real end of `path`, as only its length is used to cut. "A.AKT.BAK"
  // with ".NDX" becomes "A.NDX", and then "A.NDX.BAK" is looked for.
  const std::string file = withExtension(
      std::string_view(path).substr(0, path.size() - backupEnd.size()),
      extension);
  std::string backup;
  // The name that matchFile reports is returned, not the one put together here. Without a match
  // the plain file is returned, whether it exists or not.
  if (!backupEnd.empty() && files.matchFile(file + backupEnd, backup)) {
    return backup;
  }
  return file;
}

int showFiles(FileSystem& files, const std::vector<std::string>& paths,
              Console& out, Console& err) {
  // Once set to 1 it stays so, even when later files are listed without trouble.
  int exitStatus = 0;
  bool first = true;
  for (const std::string& path : paths) {
    const std::optional<NamedFile> named = namedFile(path);
    if (!named) {
      err.print(dump_messages::errorLine(dump_messages::unknownKind(path)));
      exitStatus = 1;
      continue;
    }
    Listing listing;
    const Status listed = listFile(files, path, *named, listing);
    if (!listed.ok()) {
      err.print(dump_messages::errorLine(listed.reason()));
      exitStatus = 1;
      continue;
    }
    // `first` changes only after a listing is printed, so a file that failed at the start causes
    // no empty line before the first listing.
    if (!first) out.print("\n");
    out.print(listing.text);
    first = false;
    // A listing can succeed and still report damage: what could be read is printed first, then the
    // message, and the exit status becomes 1.
    if (!listing.damage.empty()) {
      err.print(dump_messages::errorLine(listing.damage));
      exitStatus = 1;
    }
  }
  return exitStatus;
}

}  // namespace wtr
