#include "support/markup_checks.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <sstream>

#include "support/files.h"

namespace wtr::testing {

std::string goldenText(const std::string& path) {
  const ByteVector bytes = readFile(sourcePath(path));
  return std::string(bytes.begin(), bytes.end());
}

void expectGolden(const std::string& text, const std::string& path) {
  if (std::getenv("WTR_UPDATE_GOLDEN") != nullptr) {
    writeFile(sourcePath(path), ByteVector(text.begin(), text.end()));
    return;
  }
  EXPECT_EQ(text, goldenText(path)) << "expected text " << path;
}

XmllintVerdict checkWithXmllint(const std::string& document, bool html) {
  XmllintVerdict verdict;
#ifdef _WIN32
  // xmllint is a tool of the Linux machine that builds; a Windows build runs
  // its tests without it.
  (void)document;
  (void)html;
  return verdict;
#else
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return verdict;
  verdict.available = true;

  const TempDir dir;
  const std::string path = dir / (html ? "page.html" : "chart.svg");
  writeFile(path, ByteVector(document.begin(), document.end()));
  const std::string command = std::string("xmllint --noout ") +
                              (html ? "--html " : "") + "'" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return verdict;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    verdict.messages.append(buffer, n);
  }
  const int status = pclose(pipe);
  verdict.wellFormed = WIFEXITED(status) && WEXITSTATUS(status) == 0;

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
#endif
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
  for (auto at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t pathPointCount(const std::string& pathData) {
  static const std::regex kNumber(R"(-?\d+(\.\d+)?)");
  const auto numbers = std::distance(
      std::sregex_iterator(pathData.begin(), pathData.end(), kNumber),
      std::sregex_iterator());
  return static_cast<std::size_t>(numbers) / 2;
}

}  // namespace wtr::testing
