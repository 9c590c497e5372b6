/*
 * Serves reads and writes from a byte vector that others may share, through one position that both
 * advance. Closing only bars further file operations through this object; the bytes stay in the
 * vector.
 */
#include "platform/memory_file.h"

#include <algorithm>

#include "platform/system_failure.h"
#include "platform/system_texts.h"

namespace wtr {
namespace {

namespace texts = system_texts;

Status closedFile(std::string_view what) {
  return ioFailure(what, texts::kClosed);
}

}  // namespace

Status MemoryFile::size(std::int64_t& bytes) {
  if (!open_) return closedFile(texts::kSize);
  bytes = static_cast<std::int64_t>(contents_->size());
  return Status();
}

Status MemoryFile::seek(std::int64_t offset) {
  if (!open_) return closedFile(texts::kSeek);
  if (offset < 0) return ioFailure(texts::kSeek, texts::kBadPosition);
  // A position past the end is kept as it is: a read there gets nothing, and only a write grows
  // the contents.
  position_ = offset;
  return Status();
}

Status MemoryFile::read(Bytes into, std::size_t& got) {
  got = 0;
  if (!open_) return closedFile(texts::kRead);
  const auto size = static_cast<std::int64_t>(contents_->size());
  if (position_ >= size) return Status();
  got = static_cast<std::size_t>(
      std::min(static_cast<std::int64_t>(into.size()), size - position_));
  std::copy_n(contents_->begin() + position_, got, into.begin());
  position_ += static_cast<std::int64_t>(got);
  return Status();
}

Status MemoryFile::write(ConstBytes from) {
  if (!open_) return closedFile(texts::kWrite);
  if (!writable_) return ioFailure(texts::kWrite, texts::kOpenForReading);
  if (from.empty()) return Status();
  const Status full =
      Status::noSpace(failureReason(texts::kWrite, texts::kNoSpace));
  // Tested before the subtraction, as a negative room would turn into a huge unsigned number.
  if (position_ >= maxSize_) return full;
  const auto room = static_cast<std::size_t>(maxSize_ - position_);
  // With maxSize_ 10 and position_ 8, a write of 5 bytes has room for 2: they are stored,
  // position_ becomes 10, and the result is still the no-space failure.
  const std::size_t n = std::min(from.size(), room);
  const auto end = static_cast<std::size_t>(position_) + n;
  if (contents_->size() < end) contents_->resize(end, 0);
  std::copy_n(from.begin(), n, contents_->begin() + position_);
  position_ += static_cast<std::int64_t>(n);
  return n == from.size() ? Status() : full;
}

Status MemoryFile::sync() {
  return open_ ? Status() : closedFile(texts::kSync);
}

Status MemoryFile::close() {
  if (!open_) return closedFile(texts::kClose);
  open_ = false;
  return Status();
}

}  // namespace wtr
