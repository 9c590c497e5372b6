#include "platform/file_system.h"

namespace wtr {

Status readAt(File& file, std::int64_t offset, Bytes into, std::size_t& got) {
  got = 0;
  Status status = file.seek(offset);
  if (!status.ok()) return status;
  return file.read(into, got);
}

}  // namespace wtr
