/*
 * Decides from the facts passed in, without asking the system itself.
 */
#include "platform/console_window.h"

namespace wtr {

bool ownsConsoleWindow(const ConsoleWindowFacts& facts) {
  return facts.processesOnConsole == 1 && facts.inputIsConsole &&
         facts.outputIsConsole;
}

}  // namespace wtr
