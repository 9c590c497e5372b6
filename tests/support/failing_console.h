// A console behind a full disk: it takes every text and loses it, and says
// so once something was printed.

#ifndef WTR_TESTS_SUPPORT_FAILING_CONSOLE_H_
#define WTR_TESTS_SUPPORT_FAILING_CONSOLE_H_

#include <string_view>

#include "platform/console.h"

namespace wtr::testing {

inline constexpr std::string_view kConsoleFull =
    "Ausgabe: kein Platz mehr auf dem Datenträger";

class FailingConsole final : public Console {
 public:
  void print(std::string_view text) override {
    printed_ = printed_ || !text.empty();
  }
  Status flush() override {
    return printed_ ? Status::noSpace(std::string(kConsoleFull)) : Status();
  }
  bool isTerminal() const override { return false; }

 private:
  bool printed_ = false;
};

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_FAILING_CONSOLE_H_
