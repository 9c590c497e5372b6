// The configuration file WTR.CFG (layouts in formats/cfg_file.h), converted
// in place from the old layout to the layout of version 3.50a.

#ifndef WTR_CONFIG_CONFIG_FILE_H_
#define WTR_CONFIG_CONFIG_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"
#include "formats/cfg_file.h"
#include "platform/file_system.h"
#include "replacement/replacement.h"

namespace wtr {

// The two images of a conversion, all zero at its start.
struct ConfigImages {
  CfgOld cfgOld;
  CfgNew cfgNew;
};

// What the conversion of WTR.CFG found and did.
struct ConfigConversion {
  enum class Layout {
    // Not known: the file is missing or cannot be read.
    kUnknown,
    // Fewer than 1013 bytes (`size`); left alone.
    kTooShort,
    // The new layout already; left alone.
    kNew,
    // Another layout (`formatId` is its first 16-bit value); left alone.
    kOther,
    // The old layout: converted, unless the status says why not.
    kOld,
  };
  Layout layout = Layout::kUnknown;
  std::int64_t size = 0;
  int formatId = 0;
  // The texts of the old image that are longer than their fields in the new
  // one: cut to fit, with their terminator.
  struct CutText {
    std::size_t oldOffset;
    int length;
    int kept;
  };
  std::vector<CutText> cutTexts;
  // What the replacement did, the backup it kept, and whether the folder
  // could be forced to disk after the renames.
  SingleReplacement replaced;
};

// Reads the first 1013 bytes of WTR.CFG into `cfgOld`; `got` is the number
// of bytes that arrived, fewer only for a shorter file. A longer file is
// fine.
Status readOldConfig(FileSystem& files, CfgOld& cfgOld, std::size_t& got);

// The layout of a WTR.CFG whose first `got` bytes (at most 1013) are in
// `cfgOld`: kTooShort, kNew, kOther or kOld; `formatId` is its first 16-bit
// value.
ConfigConversion::Layout configLayout(const CfgOld& cfgOld, std::size_t got,
                                      int& formatId);

// Builds the whole new image from the old one; every byte that no mapping
// sets is 0.
void fillNewConfig(const CfgOld& cfgOld, CfgNew& cfgNew);

// Converts WTR.CFG of the current folder when it is in the old layout. The
// new image replaces the file in one step, and the old file is kept as a
// backup (WTR.CFG.BAK, or WTR.CFG.n.BAK beside earlier ones). Fails as the file
// system does when the file is missing or cannot be read (the layout is then
// unknown), and when the new image cannot replace it (the layout is the old
// one): the file then keeps its old bytes and no temporary file is left.
Status convertConfig(FileSystem& files, ConfigImages& images,
                     ConfigConversion& done);

}  // namespace wtr

#endif  // WTR_CONFIG_CONFIG_FILE_H_
