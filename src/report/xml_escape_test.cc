#include "report/xml_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace wtr {
namespace {

TEST(XmlEscape, TurnsMarkupAndUnsafeCharactersIntoText) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"Siemens AG", "Siemens AG"},
      {"A&B <i>x</i>", "A&amp;B &lt;i&gt;x&lt;/i&gt;"},
      {"\"Quote\" & 'apostrophe'",
       "&quot;Quote&quot; &amp; &#39;apostrophe&#39;"},
      {"&amp;", "&amp;amp;"},
      {"]]>", "]]&gt;"},
      // Multi-byte characters stay as they are.
      {"Müller & Söhne €", "Müller &amp; Söhne €"},
      {"\xF0\x9F\x93\x88", "\xF0\x9F\x93\x88"},
      // Tab, line feed and carriage return stay; other controls do not.
      {"a\tb\nc\rd", "a\tb\nc\rd"},
      {std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},
      {"\x01\x1F\x7F", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC2\x85", "\xEF\xBF\xBD"},      // C1 control NEL
      {"\xEF\xBF\xBE", "\xEF\xBF\xBD"},  // U+FFFE
      // Malformed UTF-8: stray continuation, cut-short sequence, overlong
      // form, surrogate, beyond U+10FFFF.
      {"\x80x", "\xEF\xBF\xBDx"},
      {"a\xC3", "a\xEF\xBF\xBD"},
      {"\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      // Around the surrogates U+D800 to U+DFFF, which UTF-8 never holds.
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},                          // U+D7FF
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+D800
      {"\xED\xAF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+DBFF
      {"\xED\xB0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+DC00
      {"\xED\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+DFFF
      {"\xEE\x80\x80", "\xEE\x80\x80"},                          // U+E000
      // The highest code point, and the non-characters near other ones.
      {"\xF4\x8F\xBF\xBD", "\xF4\x8F\xBF\xBD"},
      {"\xEF\xBF\xBF", "\xEF\xBF\xBD"},              // U+FFFF
      {"\xEF\xBF\xBC", "\xEF\xBF\xBC"},              // U+FFFC
      {"\xC2\x9F\xC2\xA0", "\xEF\xBF\xBD\xC2\xA0"},  // U+009F, U+00A0
      {"\x7E\x7F", "~\xEF\xBF\xBD"},
      // A code page 437 byte that was never converted.
      {"M\x81ller", "M\xEF\xBF\xBDller"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escapeXml(c.text), c.escaped) << c.text;
  }
}

}  // namespace
}  // namespace wtr
