#include "platform/replace_file.h"

#include <memory>

namespace wtr {

Status replaceFile(FileSystem& files, const std::string& path,
                   ConstBytes contents) {
  std::string tempPath;
  std::unique_ptr<File> temp;
  Status status = files.createTemporary(path, tempPath, temp);
  if (!status.ok()) return status;
  status = temp->write(contents);
  if (status.ok()) status = temp->sync();
  if (status.ok()) status = temp->close();
  if (status.ok()) status = files.rename(tempPath, path);
  if (!status.ok()) {
    temp.reset();
    (void)files.remove(tempPath);
    return status;
  }
  // The new contents are complete under the old name; a failure to force the
  // folder to disk no longer puts the old contents at risk.
  (void)files.syncDirectory(path);
  return Status();
}

}  // namespace wtr
