/*
 * Builds the field tables of the depot header and of a depot entry, each once, on the first call,
 * and then hands out the same table by reference. The fields are listed in convenient order;
 * completeFields sorts them and labels what is left between them.
 */
#include "formats/dpt_file.h"

namespace wtr {

const FieldTable& dptHeaderFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using H = DptHeader;
    FieldTable named = {
        {H::kEntryCount, 2, "Bestände", T::kInt16},
        {H::kFloat282, 4, "Feld 282", T::kFloat},
        {H::kWord286, 2, "Wort 286", T::kInt16},
        {H::kText288, H::kText288Width, "Text 288", T::kText},
    };
    // Texts are labelled by index but floats by byte offset: k = 3 adds "Text 3" at offset 50 and
    // "Feld 174", "Feld 214" and "Feld 254".
    for (std::size_t k = 0; k < H::kTextCount; ++k) {
      named.push_back({H::kTexts + H::kTextWidth * k, H::kTextWidth,
                       numberedLabel("Text", k), T::kText});
      for (const std::size_t table :
           {H::kFloats162, H::kFloats202, H::kFloats242}) {
        named.push_back({table + 4 * k, 4, numberedLabel("Feld", table + 4 * k),
                         T::kFloat});
      }
    }
    return completeFields(std::move(named), H::kSize);
  }();
  return fields;
}

const FieldTable& dptEntryFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using E = DptEntry;
    // The named fields end at byte 52, so completeFields adds "Bytes 52 bis 99" for the rest.
    return completeFields({{E::kName, E::kNameWidth, "Name", T::kText},
                           {E::kIdCode, E::kIdCodeWidth, "Kennung", T::kText},
                           {E::kWords28, 2, "Wort 28", T::kInt16},
                           {E::kWords28 + 2, 2, "Wort 30", T::kInt16},
                           {E::kQuantity, 4, "Menge", T::kInt32},
                           {E::kWord36, 2, "Wort 36", T::kInt16},
                           {E::kWord38, 2, "Wort 38", T::kInt16},
                           {E::kFloat40, 4, "Feld 40", T::kFloat},
                           {E::kValue, 4, "Wert", T::kFloat},
                           {E::kBytes48, 4, "Bytes 48", T::kBytes}},
                          E::kSize);
  }();
  return fields;
}

}  // namespace wtr
