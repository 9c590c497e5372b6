// Reading the blocks of the old price file <base>.WTR (layout in
// formats/old_price_entry.h), one stock's block at a time.
//
// Each pass reads the blocks again through the one buffer of the block.
// Reading the whole file once into memory was measured and dropped: on the
// largest stock file (5 MB) the first touch of its buffer cost 1,220 page
// faults, and a run took 10.5 ms of processor time against 5.5 ms with the
// blocks read twice through a buffer that stays in the cache.

#ifndef WTR_PRICES_OLD_PRICE_READER_H_
#define WTR_PRICES_OLD_PRICE_READER_H_

#include <array>
#include <cstdint>

#include "base/status.h"
#include "formats/idx_file.h"
#include "formats/old_price_entry.h"
#include "platform/file_system.h"

namespace wtr {

// The block of one stock, as read from the old price file.
struct PriceBlock {
  // Not cleared: only the entries that a read delivered are used.
  std::array<std::uint8_t, kMaxEntriesPerBlock * OldPriceEntry::kSize> buffer;
  // The whole entries that the read delivered.
  int delivered = 0;

  // The four date bytes of entry j as they stand, a key for the same date.
  std::uint32_t rawDateAt(int j) const {
    return getUint32(buffer, j * OldPriceEntry::kSize);
  }
  DateKey dateAt(int j) const {
    return OldPriceEntry::dateAt(buffer, j * OldPriceEntry::kSize);
  }
  std::uint32_t priceAt(int j) const {
    return OldPriceEntry::priceAt(buffer, j * OldPriceEntry::kSize);
  }
};

class OldPriceReader {
 public:
  // Reads `file`, the old price file of the old index whose header is
  // `header`; both must outlive the reader.
  OldPriceReader(File& file, const IdxHeader& header)
      : file_(file), header_(header) {}
  OldPriceReader(const OldPriceReader&) = delete;
  OldPriceReader& operator=(const OldPriceReader&) = delete;

  // Makes the block hold the block of stock `i`, `stock`: the
  // entriesPerBlock entries of its blockNumber, as far as the file holds
  // them. A block already loaded for stock `i` is not read again. A block
  // beyond the end of the file is no error; it delivers fewer entries, or
  // none.
  Status load(int i, const IdxStock& stock);

  const PriceBlock& block() const { return block_; }
  // The entries of every block.
  int entriesPerBlock() const { return header_.entriesPerBlock(); }

  // The entries of the loaded block that are in use for `stock`.
  int entriesInUse(const IdxStock& stock) const {
    return wtr::entriesInUse(stock.priceCount(), block_.delivered);
  }

 private:
  File& file_;
  const IdxHeader& header_;
  PriceBlock block_;
  // The stock whose block is loaded, -1 when none.
  int loadedStock_ = -1;
};

}  // namespace wtr

#endif  // WTR_PRICES_OLD_PRICE_READER_H_
