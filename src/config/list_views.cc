/*
 * Writes the built-in default list views into the image of the new configuration.
 * setDefaultListView picks one index or all ten, and setOne copies that row of kDefaults into its
 * record.
 */
#include "config/list_views.h"

#include <array>
#include <string_view>

#include "formats/coding.h"
#include "formats/text.h"

namespace wtr {
namespace {

struct DefaultView {
  std::string_view name;  // code page 437
  std::array<std::uint8_t, ListView::kColumnCodesWidth> columnCodes;
};

// Codes not listed are 0, and the first 0 ends the sequence; a free list therefore starts with its
// terminator.
constexpr std::array<DefaultView, CfgNew::kListViewCount> kDefaults = {{
    {"Bewertung", {11, 12, 13, 5, 8, 7, 10, 9}},
    {"Kennwerte", {1, 2, 3, 4, 17, 18}},
    {"Abst\x84nde", {1, 19, 20, 21, 22, 23}},
    {"Empfehlung", {1, 2, 14, 15, 30}},
    {"1. freie Liste", {}},
    {"2. freie Liste", {}},
    {"3. freie Liste", {}},
    {"4. freie Liste", {}},
    {"5. freie Liste", {}},
    {"6. freie Liste", {}},
}};

void setOne(CfgNew& cfgNew, std::size_t index) {
  const DefaultView& view = kDefaults[index];
  const Bytes record =
      Bytes(cfgNew.bytes)
          .subspan(CfgNew::kListViews + ListView::kSize * index,
                   ListView::kSize);
  // copyText stops after the terminator, so the caller has to clear the image first if the bytes
  // behind it matter.
  copyText(view.name, record.subspan(ListView::kName, ListView::kNameWidth));
  copyText(view.columnCodes,
           record.subspan(ListView::kColumnCodes, ListView::kColumnCodesWidth));
  record[ListView::kFirstLetter] = static_cast<std::uint8_t>(view.name[0]);
  putInt16(record, ListView::kWord26, ListView::kWord26Value);
}

}  // namespace

void setDefaultListView(CfgNew& cfgNew, std::int16_t index) {
  if (index == -1) {
    for (std::size_t i = 0; i < CfgNew::kListViewCount; ++i) setOne(cfgNew, i);
  } else if (index >= 0 && index < std::int16_t{CfgNew::kListViewCount}) {
    // The range check above keeps both the table access and the subspan within bounds.
    setOne(cfgNew, static_cast<std::size_t>(index));
  }
}

}  // namespace wtr
