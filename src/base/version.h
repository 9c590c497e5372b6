// The file version the converter writes, which is also the version of both
// programs: set once, in the build (CMakeLists.txt), for the code, the
// packages and the scripts.

#ifndef WTR_BASE_VERSION_H_
#define WTR_BASE_VERSION_H_

#include <string_view>

namespace wtr {

inline constexpr std::string_view kVersion = WTR_VERSION;

}  // namespace wtr

#endif  // WTR_BASE_VERSION_H_
