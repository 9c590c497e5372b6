#include "web/zip_archive.h"

#include <array>
#include <string>

#include "formats/coding.h"

namespace wtr {
namespace {

// Local file header (30 bytes), then the name and the bytes:
//   0 signature 0x04034b50 | 4 version needed | 6 flags | 8 method
//   10 time | 12 date | 14 crc-32 | 18 stored size | 22 size
//   26 name length | 28 extra length
// Central directory entry (46 bytes), then the name:
//   0 signature 0x02014b50 | 4 version made by | 6 version needed
//   8 flags | 10 method | 12 time | 14 date | 16 crc-32 | 20 stored size
//   24 size | 28 name length | 30 extra length | 32 comment length
//   34 disk | 36 internal attributes | 38 external attributes
//   42 offset of the local header
// End of central directory (22 bytes):
//   0 signature 0x06054b50 | 4 disk | 6 disk of the directory
//   8 entries on this disk | 10 entries | 12 directory size
//   16 directory offset | 20 comment length
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kEndSize = 22;
// Version 2.0, the first that has folders and stored files; made on MS-DOS,
// whose attributes every unpacking tool understands.
constexpr std::uint16_t kZipVersion = 20;
// The name is UTF-8.
constexpr std::uint16_t kUtf8Names = 1 << 11;

std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

void append(std::vector<std::uint8_t>& to, ConstBytes bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}

void appendName(std::vector<std::uint8_t>& to, std::string_view name) {
  to.insert(to.end(), name.begin(), name.end());
}

}  // namespace

std::uint32_t crc32(ConstBytes bytes) {
  static const std::array<std::uint32_t, 256> table = crcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> storedZip(const std::vector<ZipEntry>& entries,
                                    const ZipTime& time) {
  // MS-DOS time and date: seconds in twos, years from 1980.
  const auto dosTime = static_cast<std::uint16_t>(
      (time.hour << 11) | (time.minute << 5) | (time.second / 2));
  const auto dosDate = static_cast<std::uint16_t>(((time.year - 1980) << 9) |
                                                  (time.month << 5) | time.day);
  std::vector<std::uint8_t> zip;
  std::vector<std::uint8_t> directory;
  for (const ZipEntry& entry : entries) {
    const std::uint32_t crc = crc32(entry.bytes);
    const auto size = static_cast<std::uint32_t>(entry.bytes.size());
    const auto nameLength = static_cast<std::uint16_t>(entry.name.size());
    const auto offset = static_cast<std::uint32_t>(zip.size());

    // The fields both records share, from the flags on.
    const auto putShared = [&](Bytes at) {
      putUint16(at, 0, kUtf8Names);
      putUint16(at, 4, dosTime);
      putUint16(at, 6, dosDate);
      putUint32(at, 8, crc);
      putUint32(at, 12, size);
      putUint32(at, 16, size);
      putUint16(at, 20, nameLength);
    };
    std::array<std::uint8_t, kLocalSize> local{};
    putUint32(local, 0, 0x04034b50);
    putUint16(local, 4, kZipVersion);
    putShared(Bytes(local).subspan(6));
    append(zip, local);
    appendName(zip, entry.name);
    append(zip, entry.bytes);

    std::array<std::uint8_t, kCentralSize> central{};
    putUint32(central, 0, 0x02014b50);
    putUint16(central, 4, kZipVersion);
    putUint16(central, 6, kZipVersion);
    putShared(Bytes(central).subspan(8));
    putUint32(central, 42, offset);
    append(directory, central);
    appendName(directory, entry.name);
  }
  const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
  append(zip, directory);
  std::array<std::uint8_t, kEndSize> end{};
  putUint32(end, 0, 0x06054b50);
  const auto count = static_cast<std::uint16_t>(entries.size());
  putUint16(end, 8, count);
  putUint16(end, 10, count);
  putUint32(end, 12, static_cast<std::uint32_t>(directory.size()));
  putUint32(end, 16, directoryOffset);
  append(zip, end);
  return zip;
}

}  // namespace wtr
