// Reading the blocks of the old price file <base>.WTR (layout in
// formats/old_price_entry.h), one stock's block at a time.

#ifndef WTR_PRICES_OLD_PRICE_READER_H_
#define WTR_PRICES_OLD_PRICE_READER_H_

#include <array>
#include <cstdint>
#include <memory>

#include "base/status.h"
#include "formats/idx_file.h"
#include "formats/old_price_entry.h"
#include "platform/file_system.h"

namespace wtr {

// The block of one stock, as read from the old price file.
struct PriceBlock {
  // The whole entries that the read delivered, each of 8 bytes.
  ConstBytes entries;
  int delivered = 0;

  // The four date bytes of entry j as they stand, a key for the same date.
  std::uint32_t rawDateAt(int j) const {
    return getUint32(entries, j * OldPriceEntry::kSize);
  }
  DateKey dateAt(int j) const {
    return OldPriceEntry::dateAt(entries, j * OldPriceEntry::kSize);
  }
  std::uint32_t priceAt(int j) const {
    return OldPriceEntry::priceAt(entries, j * OldPriceEntry::kSize);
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
  //
  // A file of at most kWholeFileLimit bytes is read whole, with one read,
  // at the first load, and both passes take their blocks from memory: one
  // read instead of two per stock (on the largest stock file about 0.5 ms
  // in place of 2 ms). A larger file, where block numbers lie far apart,
  // is read block by block.
  Status load(int i, const IdxStock& stock);

  static constexpr std::int64_t kWholeFileLimit = 8 << 20;

  const PriceBlock& block() const { return block_; }
  // The entries of every block.
  int entriesPerBlock() const { return header_.entriesPerBlock(); }

  // The entries of the loaded block that are in use for `stock`.
  int entriesInUse(const IdxStock& stock) const {
    return wtr::entriesInUse(stock.priceCount(), block_.delivered);
  }

 private:
  // Reads the whole file when it is small enough.
  Status readWholeFile();

  File& file_;
  const IdxHeader& header_;
  PriceBlock block_;
  // The whole file, when it was read whole. Not cleared: the read fills it.
  std::unique_ptr<std::uint8_t[]> whole_;
  std::int64_t wholeSize_ = 0;
  bool wholeFileTried_ = false;
  // The block of the last load when the file is read block by block. Not
  // cleared: only the entries that a read delivered are used.
  std::array<std::uint8_t, kMaxEntriesPerBlock * OldPriceEntry::kSize> buffer_;
  // The stock whose block is loaded, -1 when none.
  int loadedStock_ = -1;
};

}  // namespace wtr

#endif  // WTR_PRICES_OLD_PRICE_READER_H_
