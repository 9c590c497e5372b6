// Checks of the SVG and HTML that wtrdump writes: the expected texts kept in
// src/dump/testdata, and xmllint's verdict on a written document.

#ifndef WTR_TESTS_SUPPORT_MARKUP_CHECKS_H_
#define WTR_TESTS_SUPPORT_MARKUP_CHECKS_H_

#include <string>

namespace wtr::testing {

// Compares `text` with the expected text src/dump/testdata/<name>, or writes
// it there when the environment variable WTR_UPDATE_GOLDEN is set.
void expectGolden(const std::string& text, const std::string& name);

struct XmllintVerdict {
  // False when xmllint is not installed.
  bool available = false;
  bool wellFormed = false;
  // What xmllint printed.
  std::string messages;
};

// Writes `document` to a temporary file and parses it with xmllint --noout,
// as XML or (with `html`) as HTML. In HTML, the complaints about the tags
// that HTML 4 lacks ("Tag svg invalid") are no errors; every other message
// is, and so is a nonzero exit status.
XmllintVerdict checkWithXmllint(const std::string& document, bool html);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_MARKUP_CHECKS_H_
