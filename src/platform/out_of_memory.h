// What a program does when memory runs out.

#ifndef WTR_PLATFORM_OUT_OF_MEMORY_H_
#define WTR_PLATFORM_OUT_OF_MEMORY_H_

#include <functional>

namespace wtr {

// Runs `run` and returns its result. When memory runs out in it, the run
// ends there and `outOfMemory` is called instead; its result is returned.
// Where the build has no exceptions (WebAssembly), nothing can unwind the
// run: `outOfMemory` is called where the allocation failed, and the program
// ends with its result as exit status, leaving its temporary files behind.
int runUnlessOutOfMemory(const std::function<int()>& run,
                         const std::function<int()>& outOfMemory);

}  // namespace wtr

#endif  // WTR_PLATFORM_OUT_OF_MEMORY_H_
