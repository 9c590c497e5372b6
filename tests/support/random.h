// A small linear congruential generator for fixtures: the same numbers on
// every machine and with every standard library, so that generated files and
// random cases are the same on every run.

#ifndef WTR_TESTS_SUPPORT_RANDOM_H_
#define WTR_TESTS_SUPPORT_RANDOM_H_

#include <cstdint>

namespace wtr::testing {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}

  // 24 random bits.
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // A number from 0 to n - 1.
  std::uint32_t below(std::uint32_t n) { return next() % n; }
  // A number from `low` to `high`.
  int between(int low, int high) {
    return low +
           static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
  }
  // A number in [-1, 1).
  double unit() { return next() / double(1u << 23) - 1.0; }

 private:
  std::uint32_t state_;
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_RANDOM_H_
