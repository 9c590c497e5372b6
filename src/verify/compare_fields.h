// Comparing two images of a layout field by field, naming each difference
// by the field table of the layout.

#ifndef WTR_VERIFY_COMPARE_FIELDS_H_
#define WTR_VERIFY_COMPARE_FIELDS_H_

#include <cstdint>
#include <functional>
#include <string>

#include "formats/coding.h"
#include "formats/field_table.h"

namespace wtr {

// Calls `report` with "label: erwartet X, gefunden Y" for every field of
// `fields` that `found` holds whole and that differs from `expected`.
void compareFields(ConstBytes expected, ConstBytes found,
                   const FieldTable& fields,
                   const std::function<void(const std::string&)>& report);

// The float with the bits `expected` against the one with the bits `found`
// as "erwartet X, gefunden Y"; where both read the same (NaNs), their bytes.
std::string expectedFound(std::uint32_t expected, std::uint32_t found);

}  // namespace wtr

#endif  // WTR_VERIFY_COMPARE_FIELDS_H_
