/*
 * Describes the new index header as a table of offset, width, label and type. Single fields are
 * listed by hand, the repeated groups are appended by loops, and completeFields gets the list with
 * the full size of 596 bytes. The table is built on the first call and shared by later ones.
 */
#include "formats/ndx_header.h"

namespace wtr {

const FieldTable& ndxHeaderFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using H = NdxHeader;
    FieldTable named = {
        {H::kVersion, 2, "Version", T::kInt16},
        {H::kRecordCount, 2, "Datensätze", T::kInt16},
        {H::kDateCount, 2, "Daten", T::kInt16},
        {H::kDateCapacity, 2, "Kapazität", T::kInt16},
        {H::kFloat78, 4, "Feld 78", T::kFloat},
        {H::kFloat82, 4, "Feld 82", T::kFloat},
        {H::kDepotName, H::kDepotNameWidth, "Depotname", T::kText},
        {H::kText534, H::kText534Width, "Text 534", T::kText},
    };
    for (std::size_t k = 0; k < H::kParameterWordCount; ++k) {
      // Same stride as parameterWord: word 18, the last, starts at 8 + 36 = 44.
      named.push_back({H::kParameterWords + 2 * k, 2,
                       numberedLabel("Parameterwort", k), T::kInt16});
    }
    for (std::size_t k = 0; k < H::kCategoryCount; ++k) {
      // Entry 19 starts at 86 + 304 = 390 and ends where the depot name begins, at 406.
      named.push_back({H::kCategoryTable + H::kCategoryWidth * k,
                       H::kCategoryWidth, numberedLabel("Kategorie", k),
                       T::kText});
    }
    for (std::size_t k = 0; k < H::kOptionByteCount; ++k) {
      named.push_back(
          {H::kOptionBytes + k, 1, numberedLabel("Optionsbyte", k), T::kBytes});
    }
    return completeFields(std::move(named), H::kSize);
  }();
  return fields;
}

}  // namespace wtr
