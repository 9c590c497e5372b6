// A console window that the program has to itself.
//
// Started by a double-click in Explorer, a Windows program gets a console
// window of its own, and that window closes the moment the program ends:
// its messages would vanish before anyone could read them. The program
// then waits, after its last line, until Enter is pressed. Started from a
// console, or with its input or output redirected, it never waits.

#ifndef WTR_PLATFORM_CONSOLE_WINDOW_H_
#define WTR_PLATFORM_CONSOLE_WINDOW_H_

#include "platform/console.h"

namespace wtr {

// What the system tells about the console of the program.
struct ConsoleWindowFacts {
  // The processes attached to the program's console, itself included; 0
  // when it has none.
  int processesOnConsole = 0;
  // Whether standard input and standard output are that console (not a
  // file or a pipe).
  bool inputIsConsole = false;
  bool outputIsConsole = false;
};

// Whether the window closes with the program and should wait: the program
// is alone on its console, and reads from and writes to it.
bool ownsConsoleWindow(const ConsoleWindowFacts& facts);

// Waits for Enter, with a line on `errors` that says so, when the program
// has a console window of its own; returns at once everywhere else (and on
// systems without such windows).
void holdOwnConsoleWindow(Console& errors);

}  // namespace wtr

#endif  // WTR_PLATFORM_CONSOLE_WINDOW_H_
