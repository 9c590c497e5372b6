// The configuration file WTR.CFG (layouts in formats/cfg_file.h), converted
// in place from the old layout to the layout of version 3.50a.

#ifndef WTR_CONFIG_CONFIG_FILE_H_
#define WTR_CONFIG_CONFIG_FILE_H_

#include "formats/cfg_file.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace wtr {

// The two images of a conversion, all zero at its start.
struct ConfigImages {
  CfgOld cfgOld;
  CfgNew cfgNew;
};

// What became of WTR.CFG.
struct ConfigResult {
  enum class Outcome {
    // Missing, unreadable or shorter than 1013 bytes: left alone.
    kAbsent,
    // Not in the old layout (for instance converted before): left alone.
    kNotOld,
    // Replaced by the new image.
    kConverted,
    // In the old layout, but the new image could not be written; the file
    // keeps its old bytes.
    kNotWritten,
  };
  Outcome outcome;
  // Why the file was not read or not written.
  Status cause;
};

// Reads the first 1013 bytes of WTR.CFG into `cfgOld`. kNotFound or another
// failure when it cannot be opened or read; a failure with the reason that
// the file is too short when it holds fewer bytes. A longer file is fine.
Status readOldConfig(FileSystem& files, CfgOld& cfgOld);

// Builds the whole new image from the old one; every byte that no mapping
// sets is 0.
void fillNewConfig(const CfgOld& cfgOld, CfgNew& cfgNew);

// Converts WTR.CFG of the current folder when it is in the old layout. The
// new image replaces the file in one step: when that fails, the file keeps
// its old bytes and no temporary file is left.
ConfigResult convertConfig(FileSystem& files, ConfigImages& images);

}  // namespace wtr

#endif  // WTR_CONFIG_CONFIG_FILE_H_
