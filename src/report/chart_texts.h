// The texts of the charts, in one place: the plot's note, the legend's
// note, the headings and the names of the months on the date axis.

#ifndef WTR_REPORT_CHART_TEXTS_H_
#define WTR_REPORT_CHART_TEXTS_H_

#include <string>
#include <string_view>

namespace wtr::chart_texts {

// In the middle of a plot without any value.
inline constexpr std::string_view kNoPrices = "Keine Kurse";
// After the name of a line without any value, in the legend.
inline constexpr std::string_view kLineWithoutPrices = " (keine Kurse)";

// The heading of the chart of wtrdump chart, and the name of a sparkline
// for screen readers: "Kursverlauf <name>".
std::string priceHistory(std::string_view name);

// The ticks of the date axis that mark months: "Mär 1998".
std::string monthTick(int month, int year);

}  // namespace wtr::chart_texts

#endif  // WTR_REPORT_CHART_TEXTS_H_
