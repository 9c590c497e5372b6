// The command line of a POSIX system: the bytes of argv as they are.

#include "platform/command_line.h"

namespace wtr {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace wtr
