#include "support/program_runner.h"

#include "support/files.h"
#include "support/system.h"

namespace wtr::testing {
namespace {

std::string textOf(const std::string& path) {
  const ByteVector bytes = readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

ProgramRun runProgram(const std::string& program,
                      const std::vector<std::string>& args,
                      const std::string& folder) {
  // The output goes beside the folder, not into it, so that the program
  // finds the folder as the test left it.
  const TempDir outputs;
  ProgramRun result;
  result.status = runProcess(program, args, folder, outputs / "stdout.txt",
                             outputs / "stderr.txt");
  if (result.status == -1) return result;
  result.out = textOf(outputs / "stdout.txt");
  result.err = textOf(outputs / "stderr.txt");
  return result;
}

std::string inFileLineEnds(std::string_view text) {
  if (isPosixSystem()) return std::string(text);
  std::string converted;
  char previous = 0;
  for (const char c : text) {
    if (c == '\n' && previous != '\r') converted += '\r';
    converted += c;
    previous = c;
  }
  return converted;
}

}  // namespace wtr::testing
