// Checks of the texts that wtrdump writes: the expected texts kept in the
// sources (testdata/ beside the tests), and xmllint's verdict on a written
// SVG or HTML document.

#ifndef WTR_TESTS_SUPPORT_MARKUP_CHECKS_H_
#define WTR_TESTS_SUPPORT_MARKUP_CHECKS_H_

#include <cstddef>
#include <string>

namespace wtr::testing {

// The expected text at `path`, relative to the source folder
// ("src/listing/testdata/show_idx.txt").
std::string goldenText(const std::string& path);

// Compares `text` with the expected text at `path`, relative to the source
// folder, or writes it there when the environment variable
// WTR_UPDATE_GOLDEN is set.
void expectGolden(const std::string& text, const std::string& path);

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

// Expects xmllint to find `document` well-formed as HTML (with `html`) or
// as XML. Where xmllint is not installed, it says so in the test's output
// and passes: the caller's other checks stand.
void expectWellFormed(const std::string& document, bool html);

// How often `part` occurs in `text`, overlapping occurrences included.
std::size_t occurrences(const std::string& text, const std::string& part);

// The number of points of SVG path data that holds only coordinate pairs
// after its commands ("M52 163.3l22.1-7.1 20.6-7").
std::size_t pathPointCount(const std::string& pathData);

}  // namespace wtr::testing

#endif  // WTR_TESTS_SUPPORT_MARKUP_CHECKS_H_
