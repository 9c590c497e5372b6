/*
 * Compares the written SVG text exactly, from single coordinates through path numbers to a whole
 * text element.
 */
#include "report/svg_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace wtr {
namespace {

TEST(SvgMarkup, CoordinatesToATenthAsShortAsTheyGo) {
  struct Case {
    double pixels;
    const char* text;
  };
  // -0.04 rounds to zero tenths and so loses its sign; the huge values stop at the clamp of a
  // million pixels.
  const Case cases[] = {
      {0, "0"},         {12, "12"},         {12.34, "12.3"},  {12.36, "12.4"},
      {0.04, "0"},      {-0.04, "0"},       {-0.06, "-0.1"},  {-7.25, "-7.3"},
      {1e9, "1000000"}, {-1e9, "-1000000"}, {999.96, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    EXPECT_EQ(px(c.pixels), c.text);
  }
}

TEST(SvgMarkup, PathNumbersAreSeparatedBySpaceOrTheirMinusSign) {
  std::string path;
  NumberWriter writer(path);
  writer.command('M');
  for (const int tenths : {520, 1633}) writer.number(tenths);
  writer.command('l');
  // After -70 the 0 needs a space, while the minus of -5 separates by itself.
  for (const int tenths : {221, -71, 206, -70, 0, -5}) writer.number(tenths);
  EXPECT_EQ(path, "M52 163.3l22.1-7.1 20.6-7 0-0.5");
}

TEST(SvgMarkup, TextIsEscapedAndCountedInCharacters) {
  std::string out;
  appendText(out, 1.25, 2, "end", "A&B <i>", " fill=\"#888\"");
  EXPECT_EQ(out,
            "<text x=\"1.3\" y=\"2\" text-anchor=\"end\" fill=\"#888\">"
            "A&amp;B &lt;i&gt;</text>");
  // Fourteen bytes: "ä" takes two and the ellipsis three.
  EXPECT_EQ(characterCount("Bärenstark…"), 11u);
}

}  // namespace
}  // namespace wtr
