/*
 * Turns the bytes of file fields into the padded cells and label lines from which the listings are
 * put together. A field's line starts with a lookup by offset; the field's bytes are then
 * formatted by their type, and the result goes through the label line and the padding. Both
 * paddings count characters and not bytes, so texts with umlauts still line up. No call leaves any
 * state behind for the next.
 */
#include "listing/columns.h"

#include "formats/calendar.h"
#include "formats/date_key.h"
#include "formats/ndx_record.h"
#include "formats/value_text.h"

namespace wtr {

std::string decimalBytes(ConstBytes bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += std::to_string(byte);
  }
  return text;
}

std::size_t displayWidth(std::string_view utf8) {
  std::size_t width = 0;
  // Continuation bytes of UTF-8 have the form 10xxxxxx and add nothing: "ä" is C3 A4, of which C3
  // adds 1 and A4 adds 0, so its width is 1.
  for (const char c : utf8)
    width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  const std::size_t shown = displayWidth(text);
  // The comparison also protects the unsigned subtraction: for 5 characters in a width of 3, width
  // - shown would wrap round to a huge count.
  if (shown < width) padded.append(width - shown, ' ');
  return padded;
}

std::string padLeft(std::string_view text, std::size_t width) {
  const std::size_t shown = displayWidth(text);
  std::string padded(shown < width ? width - shown : 0, ' ');
  padded += text;
  return padded;
}

std::string labelLine(std::string_view label, std::string_view value) {
  return padRight(label, 22) + std::string(value) + "\n";
}

std::string fieldLine(const FieldTable& table, ConstBytes image,
                      std::size_t offset) {
  const LayoutField& field = fieldAt(table, offset);
  // The image must reach to the end of the field, since nothing here compares the two.
  const ConstBytes bytes = image.subspan(field.offset, field.width);
  std::string value;
  switch (field.type) {
    case FieldType::kText:
      value = fieldText(bytes);
      break;
    case FieldType::kInt16:
      value = std::to_string(getInt16(bytes, 0));
      break;
    case FieldType::kInt32:
      value = std::to_string(getInt32(bytes, 0));
      break;
    case FieldType::kFloat:
      value = formatFloat(getUint32(bytes, 0));
      break;
    case FieldType::kDate:
      value = formatDate(DateKey::decode(bytes, 0));
      break;
    case FieldType::kBytes:
      value = bytes.size() == 1 ? std::to_string(bytes[0]) : hexBytes(bytes);
      break;
  }
  return labelLine(field.label, value);
}

std::string recordKind(std::int16_t kind, int slot) {
  switch (kind) {
    case 0:
      return "-";
    case NdxRecord::kStockKind:
      return "Aktie " + std::to_string(stockNumberOfSlot(slot));
    case NdxRecord::kListKind:
      return "Liste";
    default:
      return std::to_string(kind);
  }
}

const std::string& labelAt(const FieldTable& table, std::size_t offset) {
  return fieldAt(table, offset).label;
}

}  // namespace wtr
