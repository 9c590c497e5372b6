// Standard output and standard error shown in the page. The text goes to
// the page as it is printed, in UTF-8; the page shows a "\r" by starting the
// line anew, so the progress line updates in place. The page is no
// terminal: the text is the one a redirected standard output gets.

#include "platform/console.h"
#include "platform/web/web_imports.h"

namespace wtr {
namespace {

class WebConsole final : public Console {
 public:
  explicit WebConsole(std::int32_t stream) : stream_(stream) {}

  void print(std::string_view text) override {
    wtrPrint(stream_, text.data(), static_cast<std::int32_t>(text.size()));
  }

  Status flush() override { return Status(); }

  bool isTerminal() const override { return false; }

 private:
  std::int32_t stream_;
};

}  // namespace

std::unique_ptr<Console> newStandardOutput() {
  return std::make_unique<WebConsole>(1);
}

std::unique_ptr<Console> newStandardError() {
  return std::make_unique<WebConsole>(2);
}

}  // namespace wtr
