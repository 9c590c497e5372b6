/*
 * Builds and recognises temporary names, and reads and copies through the File interface alone, so
 * any kind of File will do. Both name functions use the same two constants, which keeps them in
 * agreement.
 */
#include "platform/file_system.h"

#include <vector>

#include "base/ascii.h"
#include "base/paths.h"
#include "platform/system_failure.h"
#include "platform/system_texts.h"

namespace wtr {

std::string FileSystem::folderOf(const std::string& path) {
  const std::string_view folder = folderPart(path);
  return folder.empty() ? "." : std::string(folder);
}

namespace {
constexpr std::string_view kTemporaryStart = "wtr3to35-";
constexpr std::string_view kTemporaryEnd = ".tmp";
}  // namespace

std::string temporaryName(std::string_view folder, std::string_view numbers) {
  std::string name(folder);
  name += kTemporaryStart;
  name += numbers;
  name += kTemporaryEnd;
  return name;
}

bool isTemporaryName(std::string_view path) {
  const std::string_view name = lastComponent(path);
  // The two fixed parts take 9 + 4 = 13 characters, so a name needs at least 14: one character
  // must stand between them, and both substr calls stay in range.
  if (name.size() <= kTemporaryStart.size() + kTemporaryEnd.size() ||
      !equalIgnoringAsciiCase(name.substr(0, kTemporaryStart.size()),
                              kTemporaryStart) ||
      !equalIgnoringAsciiCase(name.substr(name.size() - kTemporaryEnd.size()),
                              kTemporaryEnd)) {
    return false;
  }
  const std::string_view numbers =
      name.substr(kTemporaryStart.size(),
                  name.size() - kTemporaryStart.size() - kTemporaryEnd.size());
  for (const char c : numbers) {
    if ((c < '0' || c > '9') && c != '-') return false;
  }
  return true;
}

Status writeProtected(std::string_view what) {
  return Status::readOnly(
      failureReason(what, system_texts::kFileWriteProtected));
}

Status readAt(File& file, std::int64_t offset, Bytes into, std::size_t& got) {
  // Cleared first, so that a failed seek reports no bytes.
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
    // Zero bytes with a good status means the end of the file, so this returns success there and
    // the failure otherwise.
    if (!status.ok() || got == 0) return status;
    status = to.write(ConstBytes(buffer).first(got));
    if (!status.ok()) return status;
  }
}

}  // namespace wtr
