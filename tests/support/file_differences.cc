/*
 * Describes the first difference between two file images in terms of the layout. The shared part
 * is compared first; only when it agrees do the sizes decide. Otherwise the byte's position is
 * turned into a record and field, or a row and column, and that whole unit is printed from both
 * images in hex.
 */
#include "support/file_differences.h"

#include <algorithm>
#include <cstddef>

#include "formats/date_key.h"
#include "formats/dpt_file.h"
#include "formats/field_table.h"
#include "formats/ndx_header.h"
#include "formats/ndx_record.h"

namespace wtr::testing {
namespace {

// Writes bytes as pairs of hex digits with spaces between, such as "41 20". It stops at the end of
// the image, so a field cut off in the shorter file prints fewer bytes than `width`.
std::string hex(const ByteVector& bytes, std::size_t offset,
                std::size_t width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t k = offset; k < offset + width && k < bytes.size(); ++k) {
    if (!text.empty()) text += ' ';
    text += kDigits[bytes[k] >> 4];
    text += kDigits[bytes[k] & 0xF];
  }
  return text;
}

// Finds the first byte at which `expected` and `found` differ within the
// shorter of the two; false when they agree that far.
bool firstDifferingByte(const ByteVector& expected, const ByteVector& found,
                        std::size_t& at) {
  // Limiting the range to the shorter size keeps std::mismatch from reading past the end of
  // `found`. With no mismatch, `at` equals `common` and the result is false.
  const std::size_t common = std::min(expected.size(), found.size());
  const auto mismatch =
      std::mismatch(expected.begin(), expected.begin() + common, found.begin());
  at = mismatch.first - expected.begin();
  return at < common;
}

// For files that agree as far as the shorter goes: "" when they are equal,
// else their sizes.
std::string sizeDifference(const ByteVector& expected,
                           const ByteVector& found) {
  if (expected.size() == found.size()) return "";
  return "Größe: erwartet " + std::to_string(expected.size()) + ", gefunden " +
         std::to_string(found.size());
}

// A file of a header followed by records of one size.
struct Layout {
  // The tables are held by reference and must live as long as the Layout.
  const FieldTable& header;
  const char* recordName;
  const FieldTable& record;
};

std::string firstDifference(const ByteVector& expected, const ByteVector& found,
                            const Layout& layout) {
  std::size_t at = 0;
  if (!firstDifferingByte(expected, found, at)) {
    return sizeDifference(expected, found);
  }
  // The size is where the last field ends, so a table must list its fields by offset and reach to
  // the end of the header or record.
  const std::size_t headerSize =
      layout.header.back().offset + layout.header.back().width;
  const std::size_t recordSize =
      layout.record.back().offset + layout.record.back().width;
  std::string place = "Kopf";
  std::size_t start = 0;
  const FieldTable* fields = &layout.header;
  if (at >= headerSize) {
    // Records count from 0. With a header of 100 bytes and records of 20, byte 145 gives record 45
    // / 20 = 2, start 140 and offset 5 in the record.
    const std::size_t record = (at - headerSize) / recordSize;
    start = headerSize + record * recordSize;
    place = std::string(layout.recordName) + " " + std::to_string(record);
    fields = &layout.record;
  }
  const LayoutField& field = fieldAt(*fields, at - start);
  return place + ", " + field.label + ": erwartet " +
         hex(expected, start + field.offset, field.width) + ", gefunden " +
         hex(found, start + field.offset, field.width);
}

}  // namespace

std::string ndxDifference(const ByteVector& expected, const ByteVector& found) {
  return firstDifference(expected, found,
                         {ndxHeaderFields(), "Datensatz", ndxRecordFields()});
}

std::string dptDifference(const ByteVector& expected, const ByteVector& found) {
  return firstDifference(expected, found,
                         {dptHeaderFields(), "Bestand", dptEntryFields()});
}

std::string aktDifference(const ByteVector& expected, const ByteVector& found,
                          int capacity) {
  // The file starts with `capacity` date entries of 8 bytes; rows of `capacity` cells of 4 bytes
  // follow. The capacity must be above 0, since the row size is a divisor below.
  const std::size_t tableSize = static_cast<std::size_t>(capacity) * 8;
  std::size_t at = 0;
  if (!firstDifferingByte(expected, found, at)) {
    return sizeDifference(expected, found);
  }
  if (at < tableSize) {
    const std::size_t entry = at / 8;
    const LayoutField& field = fieldAt(dateEntryFields(), at % 8);
    return "Datum " + std::to_string(entry) + ", " + field.label +
           ": erwartet " +
           hex(expected, entry * 8 + field.offset, field.width) +
           ", gefunden " + hex(found, entry * 8 + field.offset, field.width);
  }
  const std::size_t rowSize = static_cast<std::size_t>(capacity) * 4;
  // With capacity 100 the table takes 800 bytes and a row 400. Byte 1210 lies 410 past the table:
  // row 1, column 10 / 4 = 2, and the cell starts at 800 + 400 + 8 = 1208.
  const std::size_t row = (at - tableSize) / rowSize;
  const std::size_t column = (at - tableSize) % rowSize / 4;
  const std::size_t cell = tableSize + row * rowSize + column * 4;
  return "Zeile " + std::to_string(row) + ", Spalte " + std::to_string(column) +
         ": erwartet " + hex(expected, cell, 4) + ", gefunden " +
         hex(found, cell, 4);
}

}  // namespace wtr::testing
