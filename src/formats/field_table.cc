/*
 * Turns a loose list of named fields into a gapless table in offset order, which fieldAt relies on
 * to find the field of a byte.
 */
#include "formats/field_table.h"

#include <algorithm>

namespace wtr {

FieldTable completeFields(FieldTable named, std::size_t size) {
  std::sort(named.begin(), named.end(),
            [](const LayoutField& a, const LayoutField& b) {
              return a.offset < b.offset;
            });
  FieldTable fields;
  std::size_t next = 0;
  auto fillTo = [&](std::size_t end) {
    // Adjoining fields leave no gap and add nothing here.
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
  fillTo(size);
  return fields;
}

std::string numberedLabel(const char* label, std::size_t offset) {
  return std::string(label) + " " + std::to_string(offset);
}

const LayoutField& fieldAt(const FieldTable& table, std::size_t offset) {
  // The first field ending past the offset holds it, as no gaps exist; the offset must lie below
  // the layout's size.
  return *std::find_if(table.begin(), table.end(), [&](const LayoutField& f) {
    return offset < f.offset + f.width;
  });
}

}  // namespace wtr
