/*
 * Compares generated text with expected files from the source tree and has xmllint judge
 * documents. The expect functions report through gtest; checkWithXmllint only returns a verdict,
 * and two counting helpers serve checks on the text itself.
 */
#include "support/markup_checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>

#include "support/files.h"
#include "support/system.h"

namespace wtr::testing {

std::string goldenText(const std::string& path) {
  const ByteVector bytes = readFile(sourcePath(path));
  return std::string(bytes.begin(), bytes.end());
}

void expectGolden(const std::string& text, const std::string& path) {
  // Being set is enough, whatever the value. In this mode nothing is compared, and the old file
  // need not exist, whereas goldenText ends the test program when it cannot read the file.
  if (std::getenv("WTR_UPDATE_GOLDEN") != nullptr) {
    writeFile(sourcePath(path), ByteVector(text.begin(), text.end()));
    return;
  }
  EXPECT_EQ(text, goldenText(path)) << "expected text " << path;
}

XmllintVerdict checkWithXmllint(const std::string& document, bool html) {
  XmllintVerdict verdict;
  // Must stay alive until xmllint has run, as its destructor deletes the document.
  const TempDir dir;
  const std::string path = dir / (html ? "page.html" : "chart.svg");
  writeFile(path, ByteVector(document.begin(), document.end()));
  const std::optional<XmllintRun> run = runXmllint(path, html);
  if (!run) return verdict;
  verdict.available = true;
  verdict.messages = run->messages;
  // The exit status sets the starting verdict; the loop below can only turn it to false.
  verdict.wellFormed = run->succeeded;

  // Each message starts with "<path>:<line>: "; the lines that quote the
  // document and point into it follow.
  static const std::regex kHtml5Tag(R"(HTML parser error : Tag \w+ invalid)");
  std::istringstream lines(verdict.messages);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(path + ":", 0) != 0) continue;
    if (html && std::regex_search(line, kHtml5Tag)) continue;
    verdict.wellFormed = false;
  }
  return verdict;
}

void expectWellFormed(const std::string& document, bool html) {
  const XmllintVerdict verdict = checkWithXmllint(document, html);
  if (!verdict.available) {
    std::cout << "[   NOTE   ] xmllint is not here: well-formedness not "
                 "checked\n";
    return;
  }
  EXPECT_TRUE(verdict.wellFormed)
      << (html ? "as HTML\n" : "as XML\n") << verdict.messages;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Stepping by one finds overlaps: "aa" occurs twice in "aaa". An empty `part` counts once per
  // position, the end included.
  for (auto at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t pathPointCount(const std::string& pathData) {
  // A minus sign starts a new number even without a space, so "M52 163.3l22.1-7.1 20.6-7" gives 6
  // numbers and 3 points.
  static const std::regex kNumber(R"(-?\d+(\.\d+)?)");
  const auto numbers = std::distance(
      std::sregex_iterator(pathData.begin(), pathData.end(), kNumber),
      std::sregex_iterator());
  return static_cast<std::size_t>(numbers) / 2;
}

}  // namespace wtr::testing
