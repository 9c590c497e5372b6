// The fields of the new layouts by name, for naming the place of a
// difference, and the comparison of two images field by field.

#ifndef WTR_DUMP_LAYOUT_FIELDS_H_
#define WTR_DUMP_LAYOUT_FIELDS_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "formats/coding.h"

namespace wtr {

enum class FieldType { kText, kInt16, kInt32, kFloat, kDate, kBytes };

struct LayoutField {
  std::size_t offset;
  std::size_t width;
  std::string label;
  FieldType type;
};

// Each list covers every byte of its layout once, in offset order: the named
// fields, and between them the spans that the layout keeps zero, labelled
// "Bytes a bis b".
const std::vector<LayoutField>& ndxHeaderFields();
const std::vector<LayoutField>& ndxRecordFields();
const std::vector<LayoutField>& dateEntryFields();
const std::vector<LayoutField>& dptHeaderFields();
const std::vector<LayoutField>& dptEntryFields();

// Calls `report` with "label: erwartet X, gefunden Y" for every field of
// `fields` that `found` holds whole and that differs from `expected`.
void compareFields(ConstBytes expected, ConstBytes found,
                   const std::vector<LayoutField>& fields,
                   const std::function<void(const std::string&)>& report);

// The float with the bits `expected` against the one with the bits `found`
// as "erwartet X, gefunden Y"; where both read the same (NaNs), their bytes.
std::string expectedFound(std::uint32_t expected, std::uint32_t found);

}  // namespace wtr

#endif  // WTR_DUMP_LAYOUT_FIELDS_H_
