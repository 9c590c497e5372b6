/*
 * Starts other programs for the tests through Win32 calls. runProcess turns its UTF-8 texts into
 * UTF-16, quotes program and arguments into one command line, opens handles the child can inherit
 * for its three standard streams, and waits for its end. The remaining public functions give fixed
 * answers for this system.
 */
#include "support/system.h"

#include <windows.h>

namespace wtr::testing {
namespace {

std::wstring wide(const std::string& utf8) {
  // UTF-16 never needs more units than UTF-8 has bytes, so this length is enough; the resize then
  // cuts it to what was written, or to nothing on failure.
  std::wstring text(utf8.size(), L'\0');
  const int n = ::MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
      static_cast<int>(text.size()));
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

// `arg` quoted so that the program's CommandLineToArgvW gets it back.
std::wstring quoted(const std::wstring& arg) {
  // An empty argument needs quotes too, or it would vanish from the command line.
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
  // TRUE makes the handle inheritable; without it the child could not use it as a standard stream.
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  return ::CreateFileW(wide(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool isPosixSystem() { return false; }

const char* systemName() { return "Windows"; }

bool canStartPrograms() { return true; }

bool canWriteProtect() { return true; }

int runProcess(const std::string& program, const std::vector<std::string>& args,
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
  // CreateProcessW may write into the command line, so it gets the string's own buffer.
  const BOOL started =
      ::CreateProcessW(wide(program).c_str(), commandLine.data(), nullptr,
                       nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, nullptr,
                       wide(folder).c_str(), &startup, &process);
  // The child has its own copies by now, so these are closed whether or not it started.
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

// xmllint is a tool of the Linux machine that builds; a Windows build runs
// its tests without it.
std::optional<XmllintRun> runXmllint(const std::string&, bool) {
  return std::nullopt;
}

}  // namespace wtr::testing
