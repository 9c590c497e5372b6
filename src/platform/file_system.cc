#include "platform/file_system.h"

#include <vector>

#include "base/paths.h"
#include "platform/system_failure.h"
#include "platform/system_texts.h"

namespace wtr {

std::string FileSystem::folderOf(const std::string& path) {
  const std::string_view folder = folderPart(path);
  return folder.empty() ? "." : std::string(folder);
}

Status writeProtected(std::string_view what) {
  return Status::readOnly(
      failureReason(what, system_texts::kFileWriteProtected));
}

Status readAt(File& file, std::int64_t offset, Bytes into, std::size_t& got) {
  got = 0;
  Status status = file.seek(offset);
  if (!status.ok()) return status;
  return file.read(into, got);
}

Status copyRest(File& from, File& to) {
  std::vector<std::uint8_t> buffer(1 << 20);
  for (;;) {
    std::size_t got = 0;
    Status status = from.read(buffer, got);
    if (!status.ok() || got == 0) return status;
    status = to.write(ConstBytes(buffer).first(got));
    if (!status.ok()) return status;
  }
}

}  // namespace wtr
