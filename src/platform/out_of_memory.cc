#include "platform/out_of_memory.h"

#include <cstdlib>
#include <new>

namespace wtr {

#if __cpp_exceptions

int runUnlessOutOfMemory(const std::function<int()>& run,
                         const std::function<int()>& outOfMemory) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    return outOfMemory();
  }
}

#else

namespace {

const std::function<int()>* whenOutOfMemory = nullptr;

// Called by operator new when no memory is left; without exceptions it
// would otherwise return no memory at all.
[[noreturn]] void endOutOfMemory() {
  std::set_new_handler(nullptr);
  std::exit((*whenOutOfMemory)());
}

}  // namespace

int runUnlessOutOfMemory(const std::function<int()>& run,
                         const std::function<int()>& outOfMemory) {
  whenOutOfMemory = &outOfMemory;
  const std::new_handler before = std::set_new_handler(endOutOfMemory);
  const int status = run();
  std::set_new_handler(before);
  whenOutOfMemory = nullptr;
  return status;
}

#endif

}  // namespace wtr
