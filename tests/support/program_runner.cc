#include "support/program_runner.h"

#include "support/files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace wtr::testing {
namespace {

std::string textOf(const std::string& path) {
  const ByteVector bytes = readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

#ifdef _WIN32

std::wstring wide(const std::string& utf8) {
  std::wstring text(utf8.size(), L'\0');
  const int n = ::MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
      static_cast<int>(text.size()));
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

// `arg` quoted so that the program's CommandLineToArgvW gets it back.
std::wstring quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
    return arg;
  }
  std::wstring text = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    text += c;
  }
  text.append(2 * backslashes, L'\\');
  return text + L"\"";
}

HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  return ::CreateFileW(wide(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int run(const std::string& program, const std::vector<std::string>& args,
        const std::string& folder, const std::string& out,
        const std::string& err) {
  std::wstring commandLine = quoted(wide(program));
  for (const std::string& arg : args) commandLine += L" " + quoted(wide(arg));
  const HANDLE input = inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE output = inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE error = inheritable(err, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  const BOOL started =
      ::CreateProcessW(wide(program).c_str(), commandLine.data(), nullptr,
                       nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, nullptr,
                       wide(folder).c_str(), &startup, &process);
  for (const HANDLE handle : {input, output, error}) {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  if (!started) return -1;
  DWORD status = static_cast<DWORD>(-1);
  if (::WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !::GetExitCodeProcess(process.hProcess, &status)) {
    status = static_cast<DWORD>(-1);
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

#else

int run(const std::string& program, const std::vector<std::string>& args,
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
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

#endif

}  // namespace

ProgramRun runProgram(const std::string& program,
                      const std::vector<std::string>& args,
                      const std::string& folder) {
  // The output goes beside the folder, not into it, so that the program
  // finds the folder as the test left it.
  const TempDir outputs;
  ProgramRun result;
  result.status = run(program, args, folder, outputs / "stdout.txt",
                      outputs / "stderr.txt");
  if (result.status == -1) return result;
  result.out = textOf(outputs / "stdout.txt");
  result.err = textOf(outputs / "stderr.txt");
  return result;
}

std::string inFileLineEnds(std::string_view text) {
#ifdef _WIN32
  std::string converted;
  char previous = 0;
  for (const char c : text) {
    if (c == '\n' && previous != '\r') converted += '\r';
    converted += c;
    previous = c;
  }
  return converted;
#else
  return std::string(text);
#endif
}

}  // namespace wtr::testing
