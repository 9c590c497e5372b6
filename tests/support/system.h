// What the test support needs from the system the tests run on, written
// once for POSIX (support/posix/system.cc), once for Windows
// (support/windows/system.cc) and once for WebAssembly programs under WASI
// (support/wasi/system.cc); the build takes the one of its system.

#ifndef WTR_TESTS_SUPPORT_SYSTEM_H_
#define WTR_TESTS_SUPPORT_SYSTEM_H_

#include <optional>
#include <string>
#include <vector>

namespace wtr::testing {

// True on a POSIX system; false on Windows, which lacks some of what a few
// tests need: permission bits, renaming over or removing a file that is
// open, names in one folder that differ only in letter case; and false
// under WASI, which has no permission bits.
bool isPosixSystem();

// The name of the system, for the reason of a test that is skipped there:
// "POSIX", "Windows" or "WASI".
const char* systemName();

// False where a program cannot start another one (WASI): runProcess then
// fails.
bool canStartPrograms();

// False where no file can be write-protected (WASI: its files have no
// permission bits, and the host alone decides what may be written).
bool canWriteProtect();

// Runs the program at `program` with the arguments `args` (UTF-8, passed as
// they are, with no shell between) in the folder `folder`, with no standard
// input and its standard output and standard error written to the files
// `out` and `err`. Its exit status, or -1 when it could not be started or
// did not end by itself.
int runProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& folder, const std::string& out,
               const std::string& err);

struct XmllintRun {
  // True when xmllint ended with status 0.
  bool succeeded = false;
  // What it printed, standard error included.
  std::string messages;
};

// xmllint --noout on the file at `path`, as HTML with `html`, else as XML;
// nullopt where xmllint is not installed.
std::optional<XmllintRun> runXmllint(const std::string& path, bool html);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_SYSTEM_H_
