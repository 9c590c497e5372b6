/*
 * Describes the 250-byte index record, stock and list kind alike, as one field table built on the
 * first call. Fields with a name of their own are listed first, the unnamed 4-byte groups follow
 * by offset, and completeFields gets both with the record size.
 */
#include "formats/ndx_record.h"

namespace wtr {

const FieldTable& ndxRecordFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using R = NdxRecord;
    FieldTable named = {
        {R::kName, R::kNameWidth, "Name", T::kText},
        {R::kIdCode, R::kIdCodeWidth, "Kennung", T::kText},
        {R::kCategory, 2, "Kategorie", T::kInt16},
        {R::kQuantity, 4, "Menge", T::kInt32},
        {R::kKind, 2, "Art", T::kInt16},
        {R::kValueCount, 2, "Anzahl Werte", T::kInt16},
        {R::kRow, 2, "Zeile", T::kInt16},
        {R::kListRecord, 2, "Listensatz", T::kInt16},
        {R::kWord44, 2, "Wort 44", T::kInt16},
        {R::kWord46, 2, "Wort 46", T::kInt16},
        {R::kWord50, 2, "Wort 50", T::kInt16},
        {R::kFloat56, 4, "Feld 56", T::kFloat},
        {R::kLatestValue, 4, "Neuester Wert", T::kFloat},
        {R::kText192, R::kText192Width, "Text 192", T::kText},
        {R::kByte208, 1, "Byte 208", T::kBytes},
        {R::kByte209, 1, "Byte 209", T::kBytes},
        {R::kByte210, 1, "Byte 210", T::kBytes},
        {R::kByte212, 1, "Byte 212", T::kBytes},
    };
    // Floats and the two 4-byte groups at 176 and 180, labelled by offset.
    for (const std::size_t offset : {64, 76, 80, 84, 88, 124, 128, 132, 140,
                                     144, 148, 156, 160, 168, 172, 176, 180}) {
      // The offsets are plain numbers because NdxRecord has no constants for these groups. The
      // floats at 56 and 60 are listed above by name, so adding them here would describe their
      // bytes twice.
      named.push_back({offset, 4, numberedLabel("Feld", offset), T::kFloat});
    }
    return completeFields(std::move(named), R::kSize);
  }();
  return fields;
}

}  // namespace wtr
