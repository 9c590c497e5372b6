/*
 * Builds a small archive in memory and follows it from the end record to the directory, and from
 * each directory entry to its local header and data. Each step takes its offset from the one
 * before, so a wrong signature ends the test. The CRC function is also checked alone, as the walk
 * compares against it.
 */
#include "web/zip_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/coding.h"

namespace wtr {
namespace {

// The bytes of `text`, without a copy.
ConstBytes viewOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ZipArchive, Crc32OfTheCheckString) {
  EXPECT_EQ(crc32(viewOf("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc32({}), 0u);
}

// Reads the archive back by its directory, as an unpacking tool does, and
// checks that every entry has its name, bytes, CRC and time.
TEST(ZipArchive, EveryEntryStoredWithItsExactNameAndBytes) {
  const std::string umlaut = "M\xC3\x9CHLE.NDX";  // MÜHLE.NDX
  // Owns the bytes that the entries only view, so it must outlive them. The explicit length 4
  // keeps the leading NUL.
  const std::vector<std::string> contents = {"erste Datei", "",
                                             std::string("\0\1\2\xff", 4)};
  const std::vector<ZipEntry> entries = {
      {"BEISPIEL.AKT", viewOf(contents[0])},
      {"LEER.DPT", viewOf(contents[1])},
      {umlaut, viewOf(contents[2])},
  };
  const std::vector<std::uint8_t> zip =
      storedZip(entries, {2026, 12, 17, 14, 30, 59});

  // The end record is 22 bytes when no archive comment follows it.
  const std::size_t end = zip.size() - 22;
  ASSERT_EQ(getUint32(zip, end), 0x06054b50u);
  ASSERT_EQ(getUint16(zip, end + 10), entries.size());
  std::size_t at = getUint32(zip, end + 16);
  // The directory must end exactly where the end record begins.
  EXPECT_EQ(at + getUint32(zip, end + 12), end);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    SCOPED_TRACE(entries[e].name);
    ASSERT_EQ(getUint32(zip, at), 0x02014b50u);
    EXPECT_EQ(getUint16(zip, at + 8), 1u << 11) << "UTF-8 names";
    EXPECT_EQ(getUint16(zip, at + 10), 0u) << "stored";
    // 14:30:58 and 2026-12-17 in MS-DOS form.
    EXPECT_EQ(getUint16(zip, at + 12), (14 << 11) | (30 << 5) | 29);
    // Years count from 1980, so 2026 is stored as 46.
    EXPECT_EQ(getUint16(zip, at + 14), (46 << 9) | (12 << 5) | 17);
    const std::uint32_t crc = getUint32(zip, at + 16);
    const std::uint32_t size = getUint32(zip, at + 24);
    const std::uint16_t nameLength = getUint16(zip, at + 28);
    EXPECT_EQ(crc, crc32(entries[e].bytes));
    EXPECT_EQ(size, contents[e].size());
    EXPECT_EQ(
        std::string(zip.begin() + at + 46, zip.begin() + at + 46 + nameLength),
        entries[e].name);
    const std::size_t local = getUint32(zip, at + 42);
    ASSERT_EQ(getUint32(zip, local), 0x04034b50u);
    EXPECT_EQ(getUint32(zip, local + 14), crc);
    EXPECT_EQ(getUint16(zip, local + 26), nameLength);
    const std::size_t data = local + 30 + nameLength;
    EXPECT_EQ(std::string(zip.begin() + data, zip.begin() + data + size),
              contents[e]);
    // Holds only for entries without extra field or comment; otherwise the next signature check
    // fails.
    at += 46 + nameLength;
  }
}

}  // namespace
}  // namespace wtr
