// Where two images of a new file differ, named by the field tables of its
// layout, so that a failed comparison says which record and which field.

#ifndef WTR_TESTS_SUPPORT_FILE_DIFFERENCES_H_
#define WTR_TESTS_SUPPORT_FILE_DIFFERENCES_H_

#include <string>

#include "support/byte_image.h"

namespace wtr::testing {

// The first difference between two new indexes, two depot files or two AKT
// files of capacity `capacity`, such as "Datensatz 3, Feld 64: erwartet
// 41 20 00 00, gefunden 00 00 00 00" or "Größe: erwartet 1096, gefunden
// 846"; empty when they are equal.
std::string ndxDifference(const ByteVector& expected, const ByteVector& found);
std::string dptDifference(const ByteVector& expected, const ByteVector& found);
std::string aktDifference(const ByteVector& expected, const ByteVector& found,
                          int capacity);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_FILE_DIFFERENCES_H_
