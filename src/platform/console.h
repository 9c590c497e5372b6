// Console output. Every text the converter shows goes through one Console, in
// UTF-8, so that tests can capture it and compare it exactly.

#ifndef WTR_PLATFORM_CONSOLE_H_
#define WTR_PLATFORM_CONSOLE_H_

#include <memory>
#include <string>
#include <string_view>

namespace wtr {

class Console {
 public:
  virtual ~Console() = default;

  // Shows `text`, which is UTF-8, as it stands.
  virtual void print(std::string_view text) = 0;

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
  bool isTerminal() const override { return terminal_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool terminal_;
};

}  // namespace wtr

#endif  // WTR_PLATFORM_CONSOLE_H_
