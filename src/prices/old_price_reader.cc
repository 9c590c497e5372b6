#include "prices/old_price_reader.h"

#include <algorithm>

namespace wtr {

Status OldPriceReader::readWholeFile() {
  std::int64_t size = 0;
  Status status = file_.size(size);
  if (!status.ok() || size > kWholeFileLimit) return status;
  whole_.reset(new std::uint8_t[static_cast<std::size_t>(size)]);
  std::size_t got = 0;
  status = readAt(file_, 0, Bytes(whole_.get(), static_cast<std::size_t>(size)),
                  got);
  if (!status.ok()) {
    whole_.reset();
    return status;
  }
  wholeSize_ = static_cast<std::int64_t>(got);
  return Status();
}

Status OldPriceReader::load(int i, const IdxStock& stock) {
  if (i == loadedStock_) return Status();
  if (!wholeFileTried_) {
    wholeFileTried_ = true;
    Status status = readWholeFile();
    if (!status.ok()) return status;
  }
  const int entriesPerBlock = header_.entriesPerBlock();
  const std::int64_t offset =
      oldBlockOffset(stock.blockNumber(), entriesPerBlock);
  const std::int64_t blockSize =
      static_cast<std::int64_t>(entriesPerBlock) * OldPriceEntry::kSize;
  std::size_t got = 0;
  Status status;
  if (whole_ != nullptr) {
    got = static_cast<std::size_t>(
        std::clamp<std::int64_t>(wholeSize_ - offset, 0, blockSize));
    block_.entries =
        got > 0 ? ConstBytes(whole_.get() + offset, got) : ConstBytes();
  } else {
    status =
        readAt(file_, offset,
               Bytes(buffer_).first(static_cast<std::size_t>(blockSize)), got);
    block_.entries = ConstBytes(buffer_).first(got);
  }
  block_.delivered = static_cast<int>(got / OldPriceEntry::kSize);
  loadedStock_ = status.ok() ? i : -1;
  return status;
}

}  // namespace wtr
