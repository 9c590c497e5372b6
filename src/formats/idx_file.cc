/*
 * Builds the field tables of the old index header and of its stock records, each on the first call
 * and kept for the rest of the program. Fixed fields are listed singly, repeated ones are added in
 * loops, and completeFields then sorts them and fills the gaps.
 */
#include "formats/idx_file.h"

namespace wtr {

const FieldTable& idxHeaderFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using H = IdxHeader;
    FieldTable named = {
        {H::kStockCount, 2, "Aktien", T::kInt16},
        {H::kEntriesPerBlock, 2, "Einträge je Block", T::kInt16},
        {H::kFloat4, 4, "Feld 4", T::kFloat},
        {H::kFloat8, 4, "Feld 8", T::kFloat},
        {H::kWord12, 2, "Wort 12", T::kInt16},
        {H::kWord14, 2, "Wort 14", T::kInt16},
        {H::kFloat16, 4, "Feld 16", T::kFloat},
        {H::kVersion, 2, "Version", T::kInt16},
        {H::kText442, H::kText442Width, "Text 442", T::kText},
        {H::kByte652, 1, "Byte 652", T::kBytes},
        {H::kByte654, 1, "Byte 654", T::kBytes},
        {H::kByte656, 1, "Byte 656", T::kBytes},
    };
    // The five runs of ten share one loop, but their labels differ: the texts at 20 and both float
    // runs carry byte offsets, the list names and values their index. For k = 2 this adds "Text
    // 50", "Feld 178", "Feld 218", "Liste 2" and "Wert 2".
    for (std::size_t k = 0; k < H::kListCount; ++k) {
      const std::size_t text = H::kTexts20 + H::kTextWidth * k;
      named.push_back(
          {text, H::kTextWidth, numberedLabel("Text", text), T::kText});
      for (const std::size_t table : {H::kFloats170, H::kFloats210}) {
        named.push_back({table + 4 * k, 4, numberedLabel("Feld", table + 4 * k),
                         T::kFloat});
      }
      named.push_back({H::kListNames + H::kTextWidth * k, H::kTextWidth,
                       numberedLabel("Liste", k), T::kText});
      named.push_back(
          {H::kListValues + 4 * k, 4, numberedLabel("Wert", k), T::kFloat});
    }
    // Single unnamed bytes become spans too, such as "Bytes 653 bis 653"; the last span is 657 to
    // 659.
    return completeFields(std::move(named), H::kSize);
  }();
  return fields;
}

const FieldTable& idxStockFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using S = IdxStock;
    FieldTable named = {
        {S::kBlockNumber, 2, "Block", T::kInt16},
        {S::kPriceCount, 2, "Kurse", T::kInt16},
        {S::kName, S::kNameWidth, "Name", T::kText},
        {S::kIdCode, S::kIdCodeWidth, "Kennung", T::kText},
        {S::kCategoryName, S::kCategoryNameWidth, "Kategorie", T::kText},
        {S::kWord43, 2, "Wort 43", T::kInt16},
        {S::kListNumber, 2, "Liste", T::kInt16},
        {S::kQuantity, 2, "Menge", T::kInt16},
        {S::kBytes49, 4, "Bytes 49", T::kBytes},
        {161, 4, "Bytes 161", T::kBytes},
        {165, 4, "Bytes 165", T::kBytes},
        {169, 1, "Byte 169", T::kBytes},
        {171, 2, "Wort 171", T::kInt16},
        {174, 1, "Byte 174", T::kBytes},
        {S::kText179, S::kText179Width, "Text 179", T::kText},
    };
    // The floats do not form one even run, so their offsets are listed. The jumps from 89 to 101,
    // 109 to 121 and 125 to 153 leave unnamed spans, the first being "Bytes 93 bis 100".
    for (const std::size_t offset : {53, 57, 61, 65, 69, 73, 77, 81, 85, 89,
                                     101, 105, 109, 121, 125, 153, 157, 175}) {
      named.push_back({offset, 4, numberedLabel("Feld", offset), T::kFloat});
    }
    return completeFields(std::move(named), S::kSize);
  }();
  return fields;
}

}  // namespace wtr
