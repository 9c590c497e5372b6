// The two conversion passes over the old price file <base>.WTR (layout in
// formats/old_price_entry.h): the first enters every date into the date
// table, then the capacity is settled, the second stores every price into
// the value row of its stock.

#ifndef WTR_PRICES_PRICE_PASSES_H_
#define WTR_PRICES_PRICE_PASSES_H_

#include <span>

#include "formats/idx_file.h"
#include "formats/ndx_record.h"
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

// Makes the block buffer hold the block of stock i of `stocks`, unless it
// already does, and notes what the read delivered.
PriceResult loadPriceBlock(PriceHistory& history, const IdxHeader& header,
                           std::span<const IdxStock> stocks, int i);

// Both passes over the stocks of the old index, `stocks`, the slot of stock
// i being stockSlot(i). The last stock's row stays current.
PriceResult convertPrices(PriceHistory& history, const IdxHeader& header,
                          std::span<const IdxStock> stocks, SlotTable& slots,
                          PassProgress& progress);

}  // namespace wtr

#endif  // WTR_PRICES_PRICE_PASSES_H_
