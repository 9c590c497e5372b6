/*
 * Builds the chart texts that contain a name or a date.
 */
#include "report/chart_texts.h"

namespace wtr::chart_texts {

std::string priceHistory(std::string_view name) {
  return "Kursverlauf " + std::string(name);
}

std::string monthTick(int month, int year) {
  static constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mär", "Apr",
                                                "Mai", "Jun", "Jul", "Aug",
                                                "Sep", "Okt", "Nov", "Dez"};
  // The month must be 1 to 12, as nothing checks it here; 3 reads index 2, "Mär".
  return std::string(kMonthNames[month - 1]) + " " + std::to_string(year);
}

}  // namespace wtr::chart_texts
