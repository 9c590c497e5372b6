// The command line as the program gets it.

#ifndef WTR_PLATFORM_COMMAND_LINE_H_
#define WTR_PLATFORM_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace wtr {

// The arguments after the program's name, in UTF-8, from what `main` got.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace wtr

#endif  // WTR_PLATFORM_COMMAND_LINE_H_
