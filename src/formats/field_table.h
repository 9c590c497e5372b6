// The fields of a layout by name: the listings label what they show by them,
// wtrdump verify names the place of a difference by them, and the tests
// name what differs.

#ifndef WTR_FORMATS_FIELD_TABLE_H_
#define WTR_FORMATS_FIELD_TABLE_H_

#include <cstddef>
#include <string>
#include <vector>

namespace wtr {

enum class FieldType { kText, kInt16, kInt32, kFloat, kDate, kBytes };

struct LayoutField {
  std::size_t offset;
  std::size_t width;
  std::string label;
  FieldType type;
};

// Every byte of a layout once, in offset order: the named fields, and
// between them the spans without a name, labelled "Bytes a bis b".
using FieldTable = std::vector<LayoutField>;

// The table of a layout of `size` bytes with the fields `named`, in any
// order and not overlapping.
FieldTable completeFields(FieldTable named, std::size_t size);

// "label offset", such as "Feld 82".
std::string numberedLabel(const char* label, std::size_t offset);

// The field of `table` that holds byte `offset` of its layout.
const LayoutField& fieldAt(const FieldTable& table, std::size_t offset);

}  // namespace wtr

#endif  // WTR_FORMATS_FIELD_TABLE_H_
