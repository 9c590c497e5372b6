// Code page 437 as the console shows it: every byte but the terminator,
// against the characters of the code page as they are printed in its chart.

#include "formats/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wtr {
namespace {

// The chart of code page 437, sixteen characters a row, from byte 0x00 (the
// terminator, never shown) to 0xFF (the no-break space).
const char* const kChart[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",      "►◄↕‼¶§▬↨↑↓→←∟↔▲▼", " !\"#$%&'()*+,-./",
    "0123456789:;<=>?",      "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmno",      "pqrstuvwxyz{|}~⌂", "ÇüéâäàåçêëèïîìÄÅ",
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",      "áíóúñÑªº¿⌐¬½¼¡«»", "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",      "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "αßΓπΣσµτΦΘΩδ∞φε∩",
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// The characters of one row of the chart, each as its UTF-8 bytes.
std::vector<std::string> characters(const std::string& row) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < row.size();) {
    const unsigned char lead = row[i];
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    result.push_back(row.substr(i, length));
    i += length;
  }
  return result;
}

TEST(Cp437, ShowsEveryByteAsTheCharacterOfTheChart) {
  for (int row = 0; row < 16; ++row) {
    const std::vector<std::string> expected = characters(kChart[row]);
    ASSERT_EQ(expected.size(), 16u) << row;
    for (int column = 0; column < 16; ++column) {
      const int byte = row * 16 + column;
      if (byte == 0) continue;
      EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(byte))),
                expected[column])
          << "byte " << byte;
    }
  }
}

TEST(Cp437, EndsTheTextAtItsFirstZeroByte) {
  EXPECT_EQ(cp437ToUtf8(std::string("M\x81nchen\0Rest", 12)), "München");
  EXPECT_EQ(cp437ToUtf8(""), "");
}

}  // namespace
}  // namespace wtr
