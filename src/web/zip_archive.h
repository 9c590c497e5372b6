// A zip archive of whole files, stored as they are (no compression), so
// that every system's own tools open it: the one download of the page with
// every file a run made or replaced.

#ifndef WTR_WEB_ZIP_ARCHIVE_H_
#define WTR_WEB_ZIP_ARCHIVE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace wtr {

struct ZipEntry {
  // UTF-8, exactly as the file is to be named.
  std::string_view name;
  ConstBytes bytes;
};

// The local time every entry carries.
struct ZipTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The archive of `entries`, in their order. Each file must be smaller than
// 4 GiB, and there must be fewer than 65,535 of them.
std::vector<std::uint8_t> storedZip(const std::vector<ZipEntry>& entries,
                                    const ZipTime& time);

// The CRC-32 of `bytes` (the polynomial of zip and PNG).
std::uint32_t crc32(ConstBytes bytes);

}  // namespace wtr

#endif  // WTR_WEB_ZIP_ARCHIVE_H_
