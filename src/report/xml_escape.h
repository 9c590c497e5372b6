// Texts from the files as character data of SVG and HTML output.

#ifndef WTR_REPORT_XML_ESCAPE_H_
#define WTR_REPORT_XML_ESCAPE_H_

#include <string>
#include <string_view>

namespace wtr {

// `text` (UTF-8) safe as element content and as a quoted attribute value of
// XML, SVG and HTML: & < > " ' become character references, and whatever
// XML cannot carry (invalid UTF-8, control characters other than tab, line
// feed and carriage return, DEL and the C1 controls, surrogates, U+FFFE and
// U+FFFF) becomes U+FFFD. Everything else stays as it is.
std::string escapeXml(std::string_view text);

// Appends escapeXml(text) to `out`.
void appendEscapedXml(std::string& out, std::string_view text);

}  // namespace wtr

#endif  // WTR_REPORT_XML_ESCAPE_H_
