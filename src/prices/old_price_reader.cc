/*
 * Fills the one block buffer from the file and tracks whose entries it holds.
 */
#include "prices/old_price_reader.h"

namespace wtr {

Status OldPriceReader::load(int i, const IdxStock& stock) {
  if (i == loadedStock_) return Status();
  const int entriesPerBlock = header_.entriesPerBlock();
  const Bytes into =
      Bytes(block_.buffer).first(entriesPerBlock * OldPriceEntry::kSize);
  std::size_t got = 0;
  Status status = readAt(
      file_, oldBlockOffset(stock.blockNumber(), entriesPerBlock), into, got);
  block_.delivered = static_cast<int>(got / OldPriceEntry::kSize);
  // After a failed read the buffer counts as no stock's, so the next call reads again.
  loadedStock_ = status.ok() ? i : -1;
  return status;
}

}  // namespace wtr
