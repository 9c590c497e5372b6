// Standard output and standard error of a POSIX system (and of WebAssembly
// under WASI, whose libc serves the same calls).
//
// The text is written with write(), not through stdio: a stream that the
// system or the program that reads it has made non-blocking (Node does so
// with its pipes) refuses a write while it is full, and stdio would drop
// the text then. Here the write waits until the reader makes room.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/console.h"
#include "platform/posix/posix_errors.h"
#include "platform/system_texts.h"

namespace wtr {
namespace {

class StreamConsole final : public Console {
 public:
  // `buffered`: the text is gathered into large blocks, unless it goes to a
  // terminal, where the progress line must show while the run works.
  StreamConsole(int fd, bool buffered)
      : fd_(fd),
        terminal_(::isatty(fd) == 1),
        buffered_(buffered && !terminal_) {}

  ~StreamConsole() override { writeOut(); }

  void print(std::string_view text) override {
    pending_ += text;
    if (!buffered_ || pending_.size() >= kBlock) writeOut();
  }

  Status flush() override {
    writeOut();
    return failure_;
  }

  bool isTerminal() const override { return terminal_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  void writeOut() {
    std::size_t done = 0;
    while (done < pending_.size() && failure_.ok()) {
      const ssize_t n =
          ::write(fd_, pending_.data() + done, pending_.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        waitForRoom();
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        // Keeps the first failure: later ones follow from it.
        failure_ = lastFailure(system_texts::kOutput);
      }
    }
    pending_.clear();
  }

  // Waits until the stream takes text again. A system that cannot tell
  // (WASI under Node says at once) waits a millisecond in any case.
  void waitForRoom() {
    pollfd stream{fd_, POLLOUT, 0};
    ::poll(&stream, 1, 100);
    const timespec moment{0, 1000000};
    ::nanosleep(&moment, nullptr);
  }

  int fd_;
  bool terminal_;
  bool buffered_;
  std::string pending_;
  Status failure_;
};

}  // namespace

std::unique_ptr<Console> newStandardOutput() {
  return std::make_unique<StreamConsole>(STDOUT_FILENO, true);
}

std::unique_ptr<Console> newStandardError() {
  return std::make_unique<StreamConsole>(STDERR_FILENO, false);
}

}  // namespace wtr
