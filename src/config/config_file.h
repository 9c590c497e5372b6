// The configuration file WTR.CFG (layouts in formats/cfg_file.h), converted
// in place from the old layout to the layout of version 3.50a.

#ifndef WTR_CONFIG_CONFIG_FILE_H_
#define WTR_CONFIG_CONFIG_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/status.h"
#include "formats/cfg_file.h"
#include "platform/file_system.h"

namespace wtr {

// The two images of a conversion, all zero at its start.
struct ConfigImages {
  CfgOld cfgOld;
  CfgNew cfgNew;
};

// What became of WTR.CFG.
struct ConfigResult {
  enum class Outcome {
    // Left alone: there is none,
    kMissing,
    // it cannot be read (`cause` says why),
    kUnreadable,
    // it holds fewer than 1013 bytes (`size`),
    kTooShort,
    // it is in the new layout already,
    kNewLayout,
    // or in another layout (`formatId` is its first 16-bit value).
    kOtherLayout,
    // Replaced by the new image; `backup` names the old file's backup.
    kConverted,
    // In the old layout, but the new image could not be written (`cause`
    // says why); the file keeps its old bytes.
    kNotWritten,
  };
  Outcome outcome;
  Status cause;
  std::int64_t size = 0;
  int formatId = 0;
  std::string backup;
  // Whether the folder could be forced to disk after the renames.
  Status folderSynced;
};

// Reads the first 1013 bytes of WTR.CFG into `cfgOld`; `got` is the number
// of bytes that arrived, fewer only for a shorter file. A longer file is
// fine.
Status readOldConfig(FileSystem& files, CfgOld& cfgOld, std::size_t& got);

// Builds the whole new image from the old one; every byte that no mapping
// sets is 0.
void fillNewConfig(const CfgOld& cfgOld, CfgNew& cfgNew);

// Converts WTR.CFG of the current folder when it is in the old layout. The
// new image replaces the file in one step, and the old file is kept as
// WTR.CFG.BAK: when that fails, the file keeps its old bytes and no
// temporary file is left.
ConfigResult convertConfig(FileSystem& files, ConfigImages& images);

}  // namespace wtr

#endif  // WTR_CONFIG_CONFIG_FILE_H_
