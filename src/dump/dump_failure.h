// Ending one wtrdump task on a file that cannot be read or is damaged.

#ifndef WTR_DUMP_DUMP_FAILURE_H_
#define WTR_DUMP_DUMP_FAILURE_H_

#include <string>
#include <utility>

namespace wtr {

// Unwinds to the command, which prints "Fehler: " + `message` + "\n" on the
// error console and ends with exit status 1 (show goes on with its next
// file).
struct DumpFailure {
  std::string message;
};

[[noreturn]] inline void failDump(std::string message) {
  throw DumpFailure{std::move(message)};
}

}  // namespace wtr

#endif  // WTR_DUMP_DUMP_FAILURE_H_
