// The two conversion passes over the old price file <base>.WTR (layout in
// formats/old_price_entry.h): the first enters every date into the date
// table, then the capacity is settled, the second stores every price into
// the value row of its stock.

#ifndef WTR_PRICES_PRICE_PASSES_H_
#define WTR_PRICES_PRICE_PASSES_H_

#include <bitset>
#include <span>

#include "base/status.h"
#include "formats/idx_file.h"
#include "formats/ndx_record.h"
#include "prices/akt_writer.h"
#include "prices/old_price_reader.h"
#include "prices/price_history.h"

namespace wtr {

// What the passes show while they run.
class PassProgress {
 public:
  virtual ~PassProgress() = default;
  // Before the first pass.
  virtual void passesStarting() {}
  // For each stock of either pass, once its block is loaded.
  virtual void stockStarting(const IdxStock&) {}
  // Between the passes, once the capacity of the date table is settled.
  virtual void firstPassDone() {}
};

// The file whose operation stopped the passes.
enum class PassFile { kOldPrices, kAkt };

// Both passes over the stocks of the old index, `stocks`, reading their
// blocks through `oldPrices` and writing their rows through `akt`; the slot
// of stock i is stockSlot(i). The stocks in `withoutPrices` are passed over:
// no block read, no row started, their valueCount stays as it is. The last
// row started stays current. On failure `failed` names the file.
Status convertPrices(PriceHistory& history, OldPriceReader& oldPrices,
                     AktWriter& akt, std::span<const IdxStock> stocks,
                     const std::bitset<kMaxStocks>& withoutPrices,
                     SlotTable& slots, PassProgress& progress,
                     PassFile& failed);

}  // namespace wtr

#endif  // WTR_PRICES_PRICE_PASSES_H_
