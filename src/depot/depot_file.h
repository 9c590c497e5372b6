// The depot file <base>.DPT (layout in formats/dpt_file.h): the holdings of
// the old stock records, written only when some stock is held.

#ifndef WTR_DEPOT_DEPOT_FILE_H_
#define WTR_DEPOT_DEPOT_FILE_H_

#include <array>

#include "base/status.h"
#include "formats/dpt_file.h"
#include "formats/idx_file.h"
#include "platform/file_system.h"

namespace wtr {

// The depot header and the holding table, filled in stock order from slot
// 0; the header's entryCount is the number of filled slots.
struct Depot {
  DptHeader header;
  std::array<DptEntry, kHoldingSlots> holdings{};

  int count() const { return header.entryCount(); }
};

// Fills the depot header from the old index header, with no holdings yet.
void initDepotHeader(const IdxHeader& old, Depot& depot);

// Appends the holding of `stock`, whose quantity is not 0.
void appendHolding(const IdxStock& stock, Depot& depot);

// Writes the header and the holdings into `file`. Only called when some
// stock is held: without holdings no depot file is written, and one left
// from an earlier run stays as it is.
Status writeDepotFile(File& file, const Depot& depot);

}  // namespace wtr

#endif  // WTR_DEPOT_DEPOT_FILE_H_
