// The configuration file WTR.CFG, converted in place from the old layout
// (1013 bytes, first 16-bit value 27) to the layout of version 3.50a
// (1024 bytes, first 16-bit value 0x3500).

#ifndef WTR_CONFIG_CONFIG_FILE_H_
#define WTR_CONFIG_CONFIG_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "platform/file_system.h"

namespace wtr {

struct CfgOld {
  static constexpr std::size_t kSize = 1013;
  std::array<std::uint8_t, kSize> bytes{};
};

struct CfgNew {
  static constexpr std::size_t kSize = 1024;
  std::array<std::uint8_t, kSize> bytes{};
};

// The two images of the run, all zero at its start.
struct ConfigImages {
  CfgOld cfgOld;
  CfgNew cfgNew;
};

// Converts WTR.CFG of the current folder when it is in the old layout. Never
// stops the run: a missing or short file is left alone silently, a file in
// another layout is left as it is.
void convertConfig(FileSystem& files, Console& console, ConfigImages& images);

}  // namespace wtr

#endif  // WTR_CONFIG_CONFIG_FILE_H_
