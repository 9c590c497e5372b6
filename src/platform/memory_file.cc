#include "platform/memory_file.h"

#include <algorithm>

namespace wtr {
namespace {

Status closedFile(const char* what) {
  return Status::ioError(std::string(what) + ": die Datei ist geschlossen");
}

}  // namespace

Status MemoryFile::size(std::int64_t& bytes) {
  if (!open_) return closedFile("Größe bestimmen");
  bytes = static_cast<std::int64_t>(contents_->size());
  return Status();
}

Status MemoryFile::seek(std::int64_t offset) {
  if (!open_) return closedFile("Positionieren");
  if (offset < 0) return Status::ioError("Positionieren: ungültige Position");
  position_ = offset;
  return Status();
}

Status MemoryFile::read(Bytes into, std::size_t& got) {
  got = 0;
  if (!open_) return closedFile("Lesen");
  const auto size = static_cast<std::int64_t>(contents_->size());
  if (position_ >= size) return Status();
  got = static_cast<std::size_t>(
      std::min(static_cast<std::int64_t>(into.size()), size - position_));
  std::copy_n(contents_->begin() + position_, got, into.begin());
  position_ += static_cast<std::int64_t>(got);
  return Status();
}

Status MemoryFile::write(ConstBytes from) {
  if (!open_) return closedFile("Schreiben");
  if (!writable_) return Status::ioError("Schreiben: nur zum Lesen geöffnet");
  if (from.empty()) return Status();
  const Status full =
      Status::noSpace("Schreiben: kein Platz mehr auf dem Datenträger");
  if (position_ >= maxSize_) return full;
  const auto room = static_cast<std::size_t>(maxSize_ - position_);
  const std::size_t n = std::min(from.size(), room);
  const auto end = static_cast<std::size_t>(position_) + n;
  if (contents_->size() < end) contents_->resize(end, 0);
  std::copy_n(from.begin(), n, contents_->begin() + position_);
  position_ += static_cast<std::int64_t>(n);
  return n == from.size() ? Status() : full;
}

Status MemoryFile::sync() {
  return open_ ? Status() : closedFile("Auf den Datenträger schreiben");
}

Status MemoryFile::close() {
  if (!open_) return closedFile("Schließen");
  open_ = false;
  return Status();
}

}  // namespace wtr
