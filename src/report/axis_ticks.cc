#include "report/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "report/chart_texts.h"
#include "report/german_numbers.h"

namespace wtr {
namespace {

// 10^k by multiplication, the same on every machine.
double powerOfTen(int k) {
  double p = 1;
  for (int i = 0; i < std::abs(k); ++i) p *= 10;
  return k < 0 ? 1 / p : p;
}

// Below a step of 10^-9 the labels would need more than nine places.
constexpr int kMostPlaces = 9;

}  // namespace

ValueAxis valueAxis(double min, double max, int maxTicks) {
  // Three ticks always suffice once the step exceeds both ends.
  maxTicks = std::max(maxTicks, 3);
  const double magnitude = std::max(std::fabs(min), std::fabs(max));
  if (max - min <= magnitude * 1e-9) {
    const double middle = min / 2 + max / 2;
    const double pad = middle == 0 ? 1 : std::fabs(middle) * 0.05;
    min = middle - pad;
    max = middle + pad;
  }
  // The smallest round step whose multiples around min and max make no more
  // than maxTicks ticks, starting from one at most the even split.
  int k = static_cast<int>(std::floor(std::log10((max - min) / maxTicks)));
  double step = 0;
  for (;; ++k) {
    const double unit = powerOfTen(k);
    const auto fits = [&](double s) {
      return std::ceil(max / s) - std::floor(min / s) + 1 <= maxTicks;
    };
    if (fits(unit)) {
      step = unit;
    } else if (fits(2 * unit)) {
      step = 2 * unit;
    } else if (fits(5 * unit)) {
      step = 5 * unit;
    } else {
      continue;
    }
    break;
  }

  ValueAxis axis;
  axis.step = step;
  const double first = std::floor(min / step);
  const double last = std::ceil(max / step);
  axis.low = first * step;
  axis.high = last * step;

  const bool exponent =
      std::max(std::fabs(axis.low), std::fabs(axis.high)) >= kExponentFrom ||
      k < -kMostPlaces;
  // In exponent form the ticks share the exponent of the largest one.
  const int shared = static_cast<int>(std::floor(
      std::log10(std::max(std::fabs(axis.low), std::fabs(axis.high)))));
  // The step keeps the multiples small: the range is at least 10^-9 of the
  // values, so |first| and |last| stay far below 2^53.
  const auto firstMultiple = static_cast<std::int64_t>(first);
  const auto lastMultiple = static_cast<std::int64_t>(last);
  for (std::int64_t i = firstMultiple; i <= lastMultiple; ++i) {
    ValueTick tick;
    tick.value = static_cast<double>(i) * step;
    if (!exponent) {
      tick.label = formatGerman(tick.value, std::max(0, -k));
    } else {
      const double mantissa = tick.value / powerOfTen(shared);
      tick.label = formatGerman(mantissa, std::clamp(shared - k, 0, 17)) +
                   (shared < 0 ? "E-" : "E+") +
                   (std::abs(shared) < 10 ? "0" : "") +
                   std::to_string(std::abs(shared));
    }
    axis.ticks.push_back(std::move(tick));
  }
  return axis;
}

std::vector<DateTick> dateTicks(std::span<const MonthStart> monthStarts,
                                int maxTicks) {
  maxTicks = std::max(maxTicks, 1);
  std::vector<MonthStart> years;
  for (const MonthStart& start : monthStarts) {
    if (start.month == 1) years.push_back(start);
  }

  const bool byYear = years.size() >= 3;
  const std::span<const MonthStart> candidates =
      byYear ? std::span<const MonthStart>(years) : monthStarts;
  static constexpr int kYearSteps[] = {1, 2, 5, 10, 20, 50, 100, 200};
  static constexpr int kMonthSteps[] = {1, 2, 3, 4, 6, 12};
  const auto keeps = [&](const MonthStart& c, int step) {
    return byYear ? c.year % step == 0 : (c.month - 1) % step == 0;
  };
  const std::span<const int> steps = byYear ? std::span<const int>(kYearSteps)
                                            : std::span<const int>(kMonthSteps);
  int chosen = 0;
  for (const int step : steps) {
    chosen = step;
    const auto count =
        std::count_if(candidates.begin(), candidates.end(),
                      [&](const MonthStart& c) { return keeps(c, step); });
    if (count <= maxTicks) break;
  }

  std::vector<DateTick> ticks;
  for (const MonthStart& c : candidates) {
    if (!keeps(c, chosen)) continue;
    ticks.push_back({c.day, byYear ? std::to_string(c.year)
                                   : chart_texts::monthTick(c.month, c.year)});
  }
  return ticks;
}

}  // namespace wtr
