// The ten list views of the new configuration: named lists, each with a short
// sequence of column codes, filled from a built-in table of defaults.
//
// ListView, 30 bytes; list view i starts at CfgNew offset 562 + 30 x i:
//   0 columnCodes, 10 bytes (at most nine codes, then 0) | 10 name, text of
//   16 | 26 int16 (31) | 28 firstLetter byte | 29 -

#ifndef WTR_CONFIG_LIST_VIEWS_H_
#define WTR_CONFIG_LIST_VIEWS_H_

#include <cstddef>
#include <cstdint>

#include "config/config_file.h"

namespace wtr {

struct ListView {
  static constexpr std::size_t kSize = 30;

  static constexpr std::size_t kColumnCodes = 0;
  static constexpr std::size_t kColumnCodesWidth = 10;
  static constexpr std::size_t kName = 10;
  static constexpr std::size_t kNameWidth = 16;
  static constexpr std::size_t kWord26 = 26;
  static constexpr std::size_t kFirstLetter = 28;

  static constexpr std::int16_t kWord26Value = 31;
};

static_assert(CfgNew::kListViews + CfgNew::kListViewCount * ListView::kSize ==
              CfgNew::kText862);

// Fills list view `index` (0 to 9) of `cfgNew` with its default, or all ten
// in order for -1. Writes the codes and the name up to their terminators, the
// word 31 and the first letter of the name; the other bytes keep what they
// held. Any other index changes nothing.
void setDefaultListView(CfgNew& cfgNew, std::int16_t index);

}  // namespace wtr

#endif  // WTR_CONFIG_LIST_VIEWS_H_
