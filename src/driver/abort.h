// Ending a run on an error it cannot go on from.

#ifndef WTR_DRIVER_ABORT_H_
#define WTR_DRIVER_ABORT_H_

#include <string>
#include <utility>

namespace wtr {

// Unwinds to the top of the run, which prints `message`, then
// "Programm abgebrochen.\n", and ends the run with exit status 1. Files
// written before stay as they are; open files are closed on the way.
struct RunAborted {
  std::string message;
};

[[noreturn]] inline void abortRun(std::string message) {
  throw RunAborted{std::move(message)};
}

}  // namespace wtr

#endif  // WTR_DRIVER_ABORT_H_
