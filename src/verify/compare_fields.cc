/*
 * Turns byte differences between an expected and a found image into readable lines. compareFields
 * cuts both images at the places of the field table and hands each unequal pair to
 * expectedFoundText, which formats both sides by type with shown. The bytes decide whether a field
 * differs; the formatted text serves the message.
 */
#include "verify/compare_fields.h"

#include <algorithm>

#include "formats/calendar.h"
#include "formats/date_key.h"
#include "formats/value_text.h"
#include "verify/verify_lines.h"

namespace wtr {
namespace {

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

std::string expectedFoundText(ConstBytes expected, ConstBytes found,
                              FieldType type) {
  std::string want = shown(expected, type);
  std::string have = shown(found, type);
  // Texts that differ only behind their terminator, and NaNs, read alike.
  if (want == have) {
    want = hexBytes(expected);
    have = hexBytes(found);
  }
  return verify_lines::expectedFound(want, have);
}

}  // namespace

void compareFields(ConstBytes expected, ConstBytes found,
                   const FieldTable& fields,
                   const std::function<void(const std::string&)>& report) {
  const std::size_t common = std::min(expected.size(), found.size());
  // Equal common bytes end the work at once; a difference in length alone is left to the caller.
  if (std::equal(found.begin(), found.begin() + common, expected.begin())) {
    return;
  }
  for (const LayoutField& field : fields) {
    // Stops at the first field that found cuts off, so the table has to list fields by ascending
    // offset. expected must cover every field that found holds whole.
    if (field.offset + field.width > found.size()) break;
    const ConstBytes want = expected.subspan(field.offset, field.width);
    const ConstBytes have = found.subspan(field.offset, field.width);
    if (std::equal(want.begin(), want.end(), have.begin())) continue;
    report(field.label + ": " + expectedFoundText(want, have, field.type));
  }
}

std::string expectedFound(std::uint32_t expected, std::uint32_t found) {
  // Back to bytes, so that floats share the formatting and the hex fallback of the fields.
  std::uint8_t want[4];
  std::uint8_t have[4];
  putUint32(want, 0, expected);
  putUint32(have, 0, found);
  return expectedFoundText(want, have, FieldType::kFloat);
}

}  // namespace wtr
