/*
 * Starts a program with fork and exec and hands its end back as a plain number, and runs xmllint
 * through a shell to check a document. runProcess needs no shell, so the arguments arrive
 * unchanged; the child sets up its streams and its folder before exec while the parent waits.
 */
#include "support/system.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace wtr::testing {

bool isPosixSystem() { return true; }

const char* systemName() { return "POSIX"; }

bool canStartPrograms() { return true; }

bool canWriteProtect() { return true; }

int runProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& folder, const std::string& out,
               const std::string& err) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    // Opened before chdir, so that a relative output path counts from the caller's folder, not
    // from the one the program runs in.
    const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int error = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (input < 0 || output < 0 || error < 0 ||
        ::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(error, STDERR_FILENO) < 0 || ::chdir(folder.c_str()) != 0) {
      ::_exit(127);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  // A program ended by a signal has no exit status and gives -1 as well.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

std::optional<XmllintRun> runXmllint(const std::string& path, bool html) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
    return std::nullopt;
  }
  XmllintRun run;
  // popen reads standard output only; 2>&1 brings the messages on standard error into the same
  // pipe.
  const std::string command = std::string("xmllint --noout ") +
                              (html ? "--html " : "") + "'" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.messages.append(buffer, n);
  }
  const int status = pclose(pipe);
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace wtr::testing
