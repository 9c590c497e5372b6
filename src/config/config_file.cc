#include "config/config_file.h"

namespace wtr {

void convertConfig(FileSystem&, Console&, ConfigImages&) {}

}  // namespace wtr
