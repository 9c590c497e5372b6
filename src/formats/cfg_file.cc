/*
 * Builds the tables that describe both configuration layouts and a single list view as labelled
 * fields. Each table is a function-local static, made on the first call and returned by reference
 * from then on. The named fields are listed by hand, runs of equal ones are added by loops, and
 * completeFields gets the list together with the record size.
 */
#include "formats/cfg_file.h"

namespace wtr {

const FieldTable& cfgOldFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using C = CfgOld;
    FieldTable named = {
        {C::kFormatId, 2, "Format", T::kInt16},
        {C::kBytes84, 4, "Bytes 84", T::kBytes},
        {C::kText217, C::kText217Width, "Text 217", T::kText},
        {C::kText346, C::kText80Width, "Text 346", T::kText},
        {C::kText426, C::kText80Width, "Text 426", T::kText},
        {C::kText506, C::kText80Width, "Text 506", T::kText},
        {C::kByte797, 1, "Byte 797", T::kBytes},
        {C::kText798, C::kText798Width, "Text 798", T::kText},
    };
    // The end is inclusive: offsets 2 to 82 give 41 words, the unused ones at 54 and 78 among
    // them. They follow Text 798 in the list, so it is not in offset order.
    for (std::size_t offset = C::kWords2; offset <= C::kWord82; offset += 2) {
      named.push_back({offset, 2, numberedLabel("Wort", offset), T::kInt16});
    }
    return completeFields(std::move(named), C::kSize);
  }();
  return fields;
}

const FieldTable& cfgNewFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using C = CfgNew;
    FieldTable named = {
        {C::kFormatId, 2, "Format", T::kInt16},
        {C::kWord2, 2, "Wort 2", T::kInt16},
        {C::kBytes62, 4, "Bytes 62", T::kBytes},
        {C::kText194, C::kText194Width, "Text 194", T::kText},
        {C::kText322, C::kText80Width, "Text 322", T::kText},
        {C::kText402, C::kText80Width, "Text 402", T::kText},
        {C::kText482, C::kText80Width, "Text 482", T::kText},
        {C::kText862, C::kText16Width, "Text 862", T::kText},
        {C::kByte878, 1, "Byte 878", T::kBytes},
        {C::kCurrency, C::kText16Width, "Währung", T::kText},
    };
    // Bytes 4 to 61 become 58 single fields; the end is exclusive because Bytes 62 is already
    // listed.
    for (std::size_t offset = C::kBytes4; offset < C::kBytes62; ++offset) {
      named.push_back({offset, 1, numberedLabel("Byte", offset), T::kBytes});
    }
    // View 9 starts at 562 + 30 x 9 = 832 and ends just before Text 862.
    for (std::size_t i = 0; i < C::kListViewCount; ++i) {
      named.push_back({C::kListViews + ListView::kSize * i, ListView::kSize,
                       numberedLabel("Listenansicht", i), T::kBytes});
    }
    return completeFields(std::move(named), C::kSize);
  }();
  return fields;
}

const FieldTable& listViewFields() {
  static const FieldTable fields = [] {
    using T = FieldType;
    using V = ListView;
    // Offsets count from the start of a view, not of the file.
    return completeFields(
        {{V::kColumnCodes, V::kColumnCodesWidth, "Spalten", T::kBytes},
         {V::kName, V::kNameWidth, "Name", T::kText},
         {V::kWord26, 2, "Wort 26", T::kInt16},
         {V::kFirstLetter, 1, "Buchstabe", T::kBytes}},
        V::kSize);
  }();
  return fields;
}

}  // namespace wtr
