/*
 * Describes the old price entry as a field table built on the first call; its four fields fill the
 * entry without a gap: 2 + 1 + 1 + 4 = 8 bytes.
 */
#include "formats/old_price_entry.h"

namespace wtr {

const FieldTable& oldPriceEntryFields() {
  static const FieldTable fields =
      completeFields({{OldPriceEntry::kYear, 2, "Jahr", FieldType::kInt16},
                      {OldPriceEntry::kMonth, 1, "Monat", FieldType::kBytes},
                      {OldPriceEntry::kDay, 1, "Tag", FieldType::kBytes},
                      {OldPriceEntry::kPrice, 4, "Kurs", FieldType::kFloat}},
                     OldPriceEntry::kSize);
  return fields;
}

}  // namespace wtr
