/*
 * Describes the layouts as tables of labelled byte spans and words the differences between two
 * images of such a layout. Each table function gathers its named fields and hands them to
 * completed(), which orders them and fills the gaps. compareFields() walks one of these tables and
 * relies on that order; for a field whose bytes differ, expectedFoundText() renders both sides by
 * type through shown(). expectedFound() enters at the same rendering with two float bit patterns
 * and needs no table. The tables are built on first use and then shared unchanged.
 */
#include "dump/layout_fields.h"

#include <algorithm>

#include "depot/depot_file.h"
#include "dump/formatting.h"
#include "formats/date_key.h"
#include "formats/ndx_header.h"
#include "formats/ndx_record.h"
#include "index/stock_records.h"

namespace wtr {
namespace {

// Sorts the named fields and fills the spans between them up to `size`.
std::vector<LayoutField> completed(std::vector<LayoutField> named,
                                   std::size_t size) {
  // The gap filling below goes upward through the layout once, so it needs the fields in offset
  // order. The callers append theirs by group, with tables and carried fields behind the single
  // ones.
  std::sort(named.begin(), named.end(),
            [](const LayoutField& a, const LayoutField& b) {
              return a.offset < b.offset;
            });
  std::vector<LayoutField> fields;
  std::size_t next = 0;
  // Adds the span from `next` up to but not including `end`, and nothing where two fields adjoin.
  // With next = 2 and end = 6 it adds offset 2, width 4, labelled "Bytes 2 bis 5". Overlaps
  // between named fields go unnoticed, so keeping them apart is up to the lists of the callers.
  auto fillTo = [&](std::size_t end) {
    if (next < end) {
      fields.push_back(
          {next, end - next,
           "Bytes " + std::to_string(next) + " bis " + std::to_string(end - 1),
           FieldType::kBytes});
    }
  };
  for (LayoutField& field : named) {
    fillTo(field.offset);
    next = field.offset + field.width;
    fields.push_back(std::move(field));
  }
  // The tail behind the last named field; without it a difference there would belong to no field.
  fillTo(size);
  return fields;
}

// The number is an offset only where the caller passes one: the carried fields give their byte
// position, the header tables mostly their running index.
std::string numbered(const char* label, std::size_t offset) {
  return std::string(label) + " " + std::to_string(offset);
}

// Numbers, floats and dates are decoded from the start of `bytes`, so the span must be as wide as
// its type: the tables pair kInt16 with width 2, and kInt32 and kFloat with width 4. Texts and raw
// bytes take the width they are given.
std::string shown(ConstBytes bytes, FieldType type) {
  switch (type) {
    case FieldType::kText:
      return "\"" + fieldText(bytes) + "\"";
    case FieldType::kInt16:
      return std::to_string(getInt16(bytes, 0));
    case FieldType::kInt32:
      return std::to_string(getInt32(bytes, 0));
    case FieldType::kFloat:
      return formatFloat(getUint32(bytes, 0));
    case FieldType::kDate:
      return formatDate(DateKey::decode(bytes, 0));
    case FieldType::kBytes:
      break;
  }
  return hexBytes(bytes);
}

// Both sides change to hex together, so a reported difference can be seen. The text bytes 41 00 01
// and 41 00 02 both read as "A", for example, and are therefore shown as bytes.
std::string expectedFoundText(ConstBytes expected, ConstBytes found,
                              FieldType type) {
  std::string want = shown(expected, type);
  std::string have = shown(found, type);
  // Texts that differ only behind their terminator, and NaNs, read alike.
  if (want == have) {
    want = hexBytes(expected);
    have = hexBytes(found);
  }
  return "erwartet " + want + ", gefunden " + have;
}

}  // namespace

const std::vector<LayoutField>& ndxHeaderFields() {
  // Built once, at the first call; the static lives to the end of the program, so callers may keep
  // the reference.
  static const std::vector<LayoutField> fields = [] {
    using T = FieldType;
    std::vector<LayoutField> named = {
        {NdxHeader::kVersion, 2, "Version", T::kInt16},
        {NdxHeader::kRecordCount, 2, "Datensätze", T::kInt16},
        {NdxHeader::kDateCount, 2, "Daten", T::kInt16},
        {NdxHeader::kDateCapacity, 2, "Kapazität", T::kInt16},
        {NdxHeader::kFloat78, 4, "Feld 78", T::kFloat},
        {NdxHeader::kFloat82, 4, "Feld 82", T::kFloat},
        {NdxHeader::kDepotName, NdxHeader::kDepotNameWidth, "Depotname",
         T::kText},
        {NdxHeader::kText534, NdxHeader::kText534Width, "Text 534", T::kText},
    };
    // Words of two bytes, labelled by index: k = 3 lies 6 bytes into the table and is called
    // "Parameterwort 3".
    for (std::size_t k = 0; k < NdxHeader::kParameterWordCount; ++k) {
      named.push_back({NdxHeader::kParameterWords + 2 * k, 2,
                       numbered("Parameterwort", k), T::kInt16});
    }
    for (std::size_t k = 0; k < NdxHeader::kCategoryCount; ++k) {
      named.push_back(
          {NdxHeader::kCategoryTable + NdxHeader::kCategoryWidth * k,
           NdxHeader::kCategoryWidth, numbered("Kategorie", k), T::kText});
    }
    // One field per byte, so that a difference names the single option instead of the whole block.
    for (std::size_t k = 0; k < NdxHeader::kOptionByteCount; ++k) {
      named.push_back({NdxHeader::kOptionBytes + k, 1,
                       numbered("Optionsbyte", k), T::kBytes});
    }
    return completed(std::move(named), NdxHeader::kSize);
  }();
  return fields;
}

const std::vector<LayoutField>& ndxRecordFields() {
  static const std::vector<LayoutField> fields = [] {
    using T = FieldType;
    std::vector<LayoutField> named = {
        {NdxRecord::kName, NdxRecord::kNameWidth, "Name", T::kText},
        {NdxRecord::kIdCode, NdxRecord::kIdCodeWidth, "Kennung", T::kText},
        {NdxRecord::kCategory, 2, "Kategorie", T::kInt16},
        {NdxRecord::kQuantity, 4, "Menge", T::kInt32},
        {NdxRecord::kKind, 2, "Art", T::kInt16},
        {NdxRecord::kValueCount, 2, "Anzahl Werte", T::kInt16},
        {NdxRecord::kRow, 2, "Zeile", T::kInt16},
        {NdxRecord::kListRecord, 2, "Listensatz", T::kInt16},
        {NdxRecord::kWord44, 2, "Wort 44", T::kInt16},
        {NdxRecord::kWord50, 2, "Wort 50", T::kInt16},
        {NdxRecord::kFloat56, 4, "Feld 56", T::kFloat},
        {NdxRecord::kText192, NdxRecord::kText192Width, "Text 192", T::kText},
        {NdxRecord::kByte209, 1, "Byte 209", T::kBytes},
        {NdxRecord::kByte212, 1, "Byte 212", T::kBytes},
    };
    // Taking the carried fields from the shared list keeps this table in step with it. An entry
    // must not repeat a place named above, since completed() would then list that place twice.
    for (const CarriedField& field : kCarriedFields) {
      // Tested before the widths, which would otherwise give this field a mere numbered label.
      if (field.to == NdxRecord::kLatestValue) {
        named.push_back({field.to, field.width, "Neuester Wert", T::kFloat});
      } else if (field.width == 4) {
        // From here on the width alone decides the type: 4 bytes read as a float, 2 as an integer,
        // and other widths are shown as raw bytes. A carried 4-byte integer would need a case of
        // its own above.
        named.push_back({field.to, 4, numbered("Feld", field.to), T::kFloat});
      } else if (field.width == 2) {
        named.push_back({field.to, 2, numbered("Wort", field.to), T::kInt16});
      } else {
        named.push_back(
            {field.to, field.width, numbered("Byte", field.to), T::kBytes});
      }
    }
    return completed(std::move(named), NdxRecord::kSize);
  }();
  return fields;
}

const std::vector<LayoutField>& dateEntryFields() {
  static const std::vector<LayoutField> fields =
      completed({{DateEntry::kDate, DateKey::kSize, "Datum", FieldType::kDate},
                 {DateEntry::kColumn, 2, "Spalte", FieldType::kInt16},
                 {DateEntry::kGap, 2, "Abstand", FieldType::kInt16}},
                DateEntry::kSize);
  return fields;
}

const std::vector<LayoutField>& dptHeaderFields() {
  static const std::vector<LayoutField> fields = [] {
    using T = FieldType;
    std::vector<LayoutField> named = {
        {DptHeader::kEntryCount, 2, "Bestände", T::kInt16},
        {DptHeader::kFloat282, 4, "Feld 282", T::kFloat},
        {DptHeader::kWord286, 2, "Wort 286", T::kInt16},
        {DptHeader::kText288, DptHeader::kText288Width, "Text 288", T::kText},
    };
    // Each k adds one text and one float from each of three parallel tables. They enter `named`
    // interleaved, and completed() puts them in order.
    for (std::size_t k = 0; k < DptHeader::kTextCount; ++k) {
      named.push_back({DptHeader::kTexts + DptHeader::kTextWidth * k,
                       DptHeader::kTextWidth, numbered("Text", k), T::kText});
      for (const std::size_t table :
           {DptHeader::kFloats162, DptHeader::kFloats202,
            DptHeader::kFloats242}) {
        // Here the label holds the byte position, not k: in a table starting at byte 162, k = 2
        // gives "Feld 170".
        named.push_back(
            {table + 4 * k, 4, numbered("Feld", table + 4 * k), T::kFloat});
      }
    }
    return completed(std::move(named), DptHeader::kSize);
  }();
  return fields;
}

const std::vector<LayoutField>& dptEntryFields() {
  static const std::vector<LayoutField> fields = [] {
    using T = FieldType;
    // The two words at kWords28 are separate fields, so that a difference names the one concerned.
    return completed(
        {{DptEntry::kName, DptEntry::kNameWidth, "Name", T::kText},
         {DptEntry::kIdCode, DptEntry::kIdCodeWidth, "Kennung", T::kText},
         {DptEntry::kWords28, 2, "Wort 28", T::kInt16},
         {DptEntry::kWords28 + 2, 2, "Wort 30", T::kInt16},
         {DptEntry::kQuantity, 4, "Menge", T::kInt32},
         {DptEntry::kWord36, 2, "Wort 36", T::kInt16},
         {DptEntry::kWord38, 2, "Wort 38", T::kInt16},
         {DptEntry::kFloat40, 4, "Feld 40", T::kFloat},
         {DptEntry::kValue, 4, "Wert", T::kFloat},
         {DptEntry::kBytes48, 4, "Bytes 48", T::kBytes}},
        DptEntry::kSize);
  }();
  return fields;
}

void compareFields(ConstBytes expected, ConstBytes found,
                   const std::vector<LayoutField>& fields,
                   const std::function<void(const std::string&)>& report) {
  const std::size_t common = std::min(expected.size(), found.size());
  // Equal images are the quick case. Only the common length is compared, so an image that is
  // merely cut short gives no report here; a difference in length is for the caller to notice.
  if (std::equal(found.begin(), found.begin() + common, expected.begin())) {
    return;
  }
  for (const LayoutField& field : fields) {
    // Stopping, not skipping, is right because the fields are in offset order without overlap:
    // once one ends behind `found`, so do the rest. With 10 bytes found, a field at offset 8 of
    // width 4 ends the loop, and bytes 8 and 9 stay unreported.
    if (field.offset + field.width > found.size()) break;
    const ConstBytes want = expected.subspan(field.offset, field.width);
    const ConstBytes have = found.subspan(field.offset, field.width);
    // The raw bytes decide, not the decoded values, so differences between NaNs or behind a text's
    // terminator count too.
    if (std::equal(want.begin(), want.end(), have.begin())) continue;
    report(field.label + ": " + expectedFoundText(want, have, field.type));
  }
}

// Writes the bits out as bytes so that floats held in memory get the same wording, including the
// change to hex, as fields of a file image.
std::string expectedFound(std::uint32_t expected, std::uint32_t found) {
  std::uint8_t want[4];
  std::uint8_t have[4];
  putUint32(want, 0, expected);
  putUint32(have, 0, found);
  return expectedFoundText(want, have, FieldType::kFloat);
}

}  // namespace wtr
