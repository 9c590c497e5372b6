// Thinning a price line to what a chart can show: per column of pixels
// only the first, last, lowest and highest value, so a long history keeps
// its shape with a few points per column.

#ifndef WTR_REPORT_LINE_SAMPLING_H_
#define WTR_REPORT_LINE_SAMPLING_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wtr {

// The pieces of a line between its breaks, each as the ascending indexes of
// the dates kept.
using LineRuns = std::vector<std::vector<std::size_t>>;

// Date i lies in column `columns[i]`, has the day number `days[i]` and the
// value `values[i]`. A date without a value (nullopt, NaN or an infinity)
// is passed over: the line runs on from the value before it to the value
// after it, and breaks only where those two values lie more than
// `longestGap` days apart. Within a run, of each stretch of consecutive
// values in the same column the first, the last, the lowest and the highest
// (the earliest of equal ones) are kept, in date order. A run may hold a
// single date. Dates beyond the shortest of the three spans have no value.
LineRuns sampleLine(std::span<const int> columns,
                    std::span<const std::int32_t> days,
                    std::span<const std::optional<double>> values,
                    std::int32_t longestGap);

}  // namespace wtr

#endif  // WTR_REPORT_LINE_SAMPLING_H_
