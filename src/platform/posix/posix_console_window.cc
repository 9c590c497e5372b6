// A terminal stays open when a program in it ends: nothing to hold.

#include "platform/console_window.h"

namespace wtr {

void holdOwnConsoleWindow(Console&) {}

}  // namespace wtr
