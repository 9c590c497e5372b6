// The ten list views of the new configuration (ListView in
// formats/cfg_file.h): named lists, each with a short sequence of column
// codes, filled from a built-in table of defaults.

#ifndef WTR_CONFIG_LIST_VIEWS_H_
#define WTR_CONFIG_LIST_VIEWS_H_

#include <cstddef>
#include <cstdint>

#include "formats/cfg_file.h"

namespace wtr {

// Fills list view `index` (0 to 9) of `cfgNew` with its default, or all ten
// in order for -1. Writes the codes and the name up to their terminators, the
// word 31 and the first letter of the name; the other bytes keep what they
// held. Any other index changes nothing.
void setDefaultListView(CfgNew& cfgNew, std::int16_t index);

}  // namespace wtr

#endif  // WTR_CONFIG_LIST_VIEWS_H_
