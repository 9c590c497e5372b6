/*
 * Describes the eight bytes of a date entry in a table built on the first call and shared
 * afterwards.
 */
#include "formats/date_key.h"

namespace wtr {

const FieldTable& dateEntryFields() {
  static const FieldTable fields = completeFields(
      {{DateEntry::kDate, DateKey::kSize, "Datum", FieldType::kDate},
       {DateEntry::kColumn, 2, "Spalte", FieldType::kInt16},
       {DateEntry::kGap, 2, "Abstand", FieldType::kInt16}},
      DateEntry::kSize);
  return fields;
}

}  // namespace wtr
