// Thinning a price line to what a chart can show: per column of pixels
// only the first, last, lowest and highest value, so a long history keeps
// its shape with a few points per column.

#ifndef WTR_REPORT_LINE_SAMPLING_H_
#define WTR_REPORT_LINE_SAMPLING_H_

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace wtr {

// The pieces of a line between its gaps, each as the ascending indexes of
// the dates kept.
using LineRuns = std::vector<std::vector<std::size_t>>;

// Date i lies in column `columns[i]` and has the value `values[i]`; a date
// without a value (nullopt, NaN or an infinity) is a gap that ends a run.
// Within a run, of each stretch of consecutive dates in the same column the
// first, the last, the lowest and the highest (the earliest of equal ones)
// are kept, in date order. A run may hold a single date. Dates beyond the
// shorter of the two spans have no value.
LineRuns sampleLine(std::span<const int> columns,
                    std::span<const std::optional<double>> values);

}  // namespace wtr

#endif  // WTR_REPORT_LINE_SAMPLING_H_
