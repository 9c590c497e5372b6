// Running a built program as a person would, and keeping what it prints.

#ifndef WTR_TESTS_SUPPORT_PROGRAM_RUNNER_H_
#define WTR_TESTS_SUPPORT_PROGRAM_RUNNER_H_

#include <string>
#include <string_view>
#include <vector>

namespace wtr::testing {

struct ProgramRun {
  // The exit status, or -1 when the program could not be started or did not
  // end by itself.
  int status = -1;
  // Standard output and standard error, byte for byte.
  std::string out;
  std::string err;
};

// Runs the program at `program` with the arguments `args` (UTF-8, passed as
// they are, with no shell between) in the folder `folder`. Its standard
// output and standard error go to files, which are no terminal; it has no
// standard input.
ProgramRun runProgram(const std::string& program,
                      const std::vector<std::string>& args,
                      const std::string& folder);

// What a program that prints `text` writes into a file: the same, but on
// Windows with "\r\n" for each "\n" that does not already follow a "\r".
std::string inFileLineEnds(std::string_view text);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_PROGRAM_RUNNER_H_
