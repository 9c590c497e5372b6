// Standard output and standard error of a POSIX system.

#include <unistd.h>

#include <cstdio>

#include "platform/console.h"

namespace wtr {
namespace {

class StreamConsole final : public Console {
 public:
  StreamConsole(std::FILE* stream, int fd)
      : stream_(stream), terminal_(::isatty(fd) == 1) {}

  void print(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stream_);
    // On a terminal the progress line must show while the run works; into a
    // file or a pipe the text goes in large blocks, all of it by the end.
    if (terminal_) std::fflush(stream_);
  }
  bool isTerminal() const override { return terminal_; }

 private:
  std::FILE* stream_;
  bool terminal_;
};

}  // namespace

std::unique_ptr<Console> newStandardOutput() {
  return std::make_unique<StreamConsole>(stdout, STDOUT_FILENO);
}

std::unique_ptr<Console> newStandardError() {
  return std::make_unique<StreamConsole>(stderr, STDERR_FILENO);
}

}  // namespace wtr
