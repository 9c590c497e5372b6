// Console output. Every text a program shows goes through a Console, in
// UTF-8, so that tests can capture it and compare it exactly.
//
// Writing can fail (a full disk behind a redirection, a closed pipe). A
// failed print is not reported at once but remembered: flush() tells, at the
// end, whether every text arrived. A program whose output is its product
// then ends with a failure.

#ifndef WTR_PLATFORM_CONSOLE_H_
#define WTR_PLATFORM_CONSOLE_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"

namespace wtr {

class Console {
 public:
  virtual ~Console() = default;

  // Shows `text`, which is UTF-8, as it stands.
  virtual void print(std::string_view text) = 0;

  // Writes out whatever waits in a buffer. Success when every text printed
  // so far arrived; otherwise the first failure, with the system's reason
  // ("Ausgabe: kein Platz mehr auf dem Datenträger").
  virtual Status flush() = 0;

  // True when the output goes to a terminal, which understands the escape
  // sequence that clears the rest of a line.
  virtual bool isTerminal() const = 0;
};

// Standard output, and standard error for messages beside what goes to
// standard output.
std::unique_ptr<Console> newStandardOutput();
std::unique_ptr<Console> newStandardError();

// Keeps everything printed, for tests and for callers that want the text.
class StringConsole final : public Console {
 public:
  explicit StringConsole(bool terminal = false) : terminal_(terminal) {}
  void print(std::string_view text) override { text_ += text; }
  Status flush() override { return Status(); }
  bool isTerminal() const override { return terminal_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool terminal_;
};

}  // namespace wtr

#endif  // WTR_PLATFORM_CONSOLE_H_
