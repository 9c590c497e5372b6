// The old price file <base>.WTR and the two conversion passes.
//
// The old price file has no header: block b of entriesPerBlock entries of 8
// bytes starts at byte b x entriesPerBlock x 8. Stock i owns the block of its
// blockNumber, of which the first priceCount entries are in use.

#ifndef WTR_PRICES_PRICE_PASSES_H_
#define WTR_PRICES_PRICE_PASSES_H_

#include <cstdint>

#include "formats/date_key.h"
#include "index/new_index.h"
#include "index/old_index.h"
#include "platform/console.h"
#include "prices/price_history.h"

namespace wtr {

// Makes the block buffer hold the block of `stock`, unless it already does.
// Ends the run when the old price file reports a read error; a block that
// lies beyond the end of the file is no error, it just delivers fewer
// entries.
void loadPriceBlock(PriceHistory& history, const OldIndex& old, int stock);

// The entries of the loaded block of `stock` that are in use: its
// priceCount, but never more than the read delivered, and none for a count
// of 0 or below.
int usableEntries(const PriceBlock& block, const IdxStock& stock);

// The date of entry j of the loaded block. The old entry has the month
// before the day; the DateKey has the day first.
DateKey dateAt(const PriceBlock& block, int j);

// The bits of the price of entry j.
std::uint32_t priceAt(const PriceBlock& block, int j);

// The capacity of the date table for `dateCount` dates after the first pass.
int capacityFor(int dateCount);

// Both passes: the first enters every date into the date table, then the
// capacity is settled, the second stores every price into the value row of
// its stock. Shows each stock's name on a progress line. The last stock's
// row stays current.
void convertPrices(PriceHistory& history, const OldIndex& old, SlotTable& slots,
                   Console& console);

}  // namespace wtr

#endif  // WTR_PRICES_PRICE_PASSES_H_
