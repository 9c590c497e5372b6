// The configuration file WTR.CFG: the old layout (1013 bytes, first 16-bit
// value 27) and the layout of version 3.50a (1024 bytes, first 16-bit value
// 0x3500).
//
// CfgOld, 1013 bytes; the settings are 16-bit words at even offsets, of which
// the new layout keeps most as their low byte (the byte at the word's own
// offset):
//   0 format id int16 (27) | 2..52 26 words | 54 word (unused)
//   | 56..76 eleven words | 78 word (unused) | 80 int16 | 82 word
//   | 84 4 bytes | 88 - (129) | 217 text of 129 | 346 text of 80
//   | 426 text of 80 | 506 text of 80 | 586 - (211) | 797 byte
//   | 798 text up to the end (215)
//
// CfgNew, 1024 bytes:
//   0 format id int16 (0x3500) | 2 int16 | 4 nine bytes | 13 byte (120)
//   | 14 two bytes | 16 byte (15) | 17 two bytes | 19 - (5) | 24 byte
//   | 25 five bytes (1, 15, 14, 5, 11) | 30 eight bytes | 38 byte (4)
//   | 39 four bytes | 43 - | 44 six bytes | 50 byte (0) | 51 - (3)
//   | 54 byte (30) | 55 five bytes | 60 byte | 61 - | 62 4 bytes
//   | 66 byte (0) | 67 - (127) | 194 text of 128 | 322 text of 80
//   | 402 text of 80 | 482 text of 80 | 562 ten ListViews of 30
//   | 862 text of 16 | 878 byte | 879 text of 16 ("DM") | 895 byte (0)
//   | 896 byte (0) | 897 - (127)
//
// ListView, 30 bytes; list view i starts at CfgNew offset 562 + 30 x i:
//   0 columnCodes, 10 bytes (at most nine codes, then 0) | 10 name, text of
//   16 | 26 int16 (31) | 28 firstLetter byte | 29 -
//
// A dash marks bytes that the conversion never reads (old) or never sets
// (new, so they stay 0).

#ifndef WTR_FORMATS_CFG_FILE_H_
#define WTR_FORMATS_CFG_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/field_table.h"

namespace wtr {

struct CfgOld {
  static constexpr std::size_t kSize = 1013;

  static constexpr std::size_t kFormatId = 0;
  static constexpr std::int16_t kFormatIdValue = 27;

  // Runs of words whose low bytes move, named by their first offset.
  static constexpr std::size_t kWords2 = 2;    // 9 words, 2 to 18
  static constexpr std::size_t kWords20 = 20;  // 20, 22
  static constexpr std::size_t kWords24 = 24;  // 24, 26
  static constexpr std::size_t kWord28 = 28;
  static constexpr std::size_t kWords30 = 30;  // 8 words, 30 to 44
  static constexpr std::size_t kWords46 = 46;  // 46 to 52
  static constexpr std::size_t kWords56 = 56;  // 56 to 66
  static constexpr std::size_t kWords68 = 68;  // 68 to 76
  static constexpr std::size_t kWord80 = 80;
  static constexpr std::size_t kWord82 = 82;
  static constexpr std::size_t kBytes84 = 84;

  static constexpr std::size_t kText217 = 217;
  static constexpr std::size_t kText217Width = 346 - 217;
  static constexpr std::size_t kText346 = 346;
  static constexpr std::size_t kText426 = 426;
  static constexpr std::size_t kText506 = 506;
  static constexpr std::size_t kText80Width = 80;
  static constexpr std::size_t kByte797 = 797;
  static constexpr std::size_t kText798 = 798;
  static constexpr std::size_t kText798Width = kSize - 798;

  std::array<std::uint8_t, kSize> bytes{};
};

struct CfgNew {
  static constexpr std::size_t kSize = 1024;

  static constexpr std::size_t kFormatId = 0;
  static constexpr std::uint16_t kFormatIdValue = 0x3500;

  static constexpr std::size_t kWord2 = 2;
  static constexpr std::size_t kBytes4 = 4;  // nine bytes
  static constexpr std::size_t kByte13 = 13;
  static constexpr std::size_t kBytes14 = 14;  // two bytes
  static constexpr std::size_t kByte16 = 16;
  static constexpr std::size_t kBytes17 = 17;  // two bytes
  static constexpr std::size_t kByte24 = 24;
  static constexpr std::size_t kBytes25 = 25;  // five bytes
  static constexpr std::size_t kBytes30 = 30;  // eight bytes
  static constexpr std::size_t kByte38 = 38;
  static constexpr std::size_t kBytes39 = 39;  // four bytes
  static constexpr std::size_t kBytes44 = 44;  // six bytes
  static constexpr std::size_t kByte54 = 54;
  static constexpr std::size_t kBytes55 = 55;  // five bytes
  static constexpr std::size_t kByte60 = 60;
  static constexpr std::size_t kBytes62 = 62;  // four bytes

  static constexpr std::size_t kText194 = 194;
  static constexpr std::size_t kText194Width = 128;
  static constexpr std::size_t kText322 = 322;
  static constexpr std::size_t kText402 = 402;
  static constexpr std::size_t kText482 = 482;
  static constexpr std::size_t kText80Width = 80;
  static constexpr std::size_t kListViews = 562;
  static constexpr std::size_t kListViewCount = 10;
  static constexpr std::size_t kText862 = 862;
  static constexpr std::size_t kByte878 = 878;
  // The currency of every amount; the conversion writes kDefaultCurrency.
  static constexpr std::size_t kCurrency = 879;
  static constexpr const char* kDefaultCurrency = "DM";
  static constexpr std::size_t kText16Width = 16;

  std::array<std::uint8_t, kSize> bytes{};
};

static_assert(sizeof(CfgOld) == CfgOld::kSize);
static_assert(sizeof(CfgNew) == CfgNew::kSize);

struct ListView {
  static constexpr std::size_t kSize = 30;

  static constexpr std::size_t kColumnCodes = 0;
  static constexpr std::size_t kColumnCodesWidth = 10;
  static constexpr std::size_t kName = 10;
  static constexpr std::size_t kNameWidth = 16;
  static constexpr std::size_t kWord26 = 26;
  static constexpr std::size_t kFirstLetter = 28;

  static constexpr std::int16_t kWord26Value = 31;
};

static_assert(CfgNew::kListViews + CfgNew::kListViewCount * ListView::kSize ==
              CfgNew::kText862);

const FieldTable& cfgOldFields();
const FieldTable& cfgNewFields();
const FieldTable& listViewFields();

}  // namespace wtr

#endif  // WTR_FORMATS_CFG_FILE_H_
