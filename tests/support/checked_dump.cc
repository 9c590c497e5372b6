/*
 * Turns arbitrary bytes into a set of up to six files and back, and runs a fixed list of wtrdump
 * commands on such a set in memory. The commands share one MemoryFileSystem, so a file changed by
 * one of them is seen by those after it and shows in the comparison with the case at the end.
 * Broken rules are gathered as text and the run goes on, so one call can report several.
 */
#include "support/checked_dump.h"

#include <algorithm>

#include "dump/dump_command.h"
#include "platform/console.h"
#include "support/memory_file_system.h"

namespace wtr::testing {
namespace {

// Being reserved as a length, this leaves 0xFFFE (65534) as the longest length a frame can state.
constexpr std::uint16_t kAbsent = 0xFFFF;

// True when `text` is well-formed UTF-8 without overlong forms or
// surrogates.
bool validUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    // `more` is the number of continuation bytes, `code` the character built from them: E2 82 AC
    // gives 2, then 0x82, then 0x20AC. Lead bytes C0 and C1 could only begin overlong forms and F5
    // upwards lies past U+10FFFF, so both are refused.
    int more;
    std::uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c < 0xE0) {
      more = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c < 0xF0) {
      more = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c < 0xF5) {
      more = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    for (int k = 1; k <= more; ++k) {
      if (i + k >= text.size()) return false;
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Two-byte forms need no check here, as the lowest lead byte C2 already gives 0x80.
    if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
        (more == 3 && (code < 0x10000 || code > 0x10FFFF))) {
      return false;
    }
    i += more + 1;
  }
  return true;
}

}  // namespace

DumpCase dumpCaseFromBytes(const std::uint8_t* data, std::size_t size) {
  DumpCase c;
  // The files begin behind the table of six lengths, at byte 12.
  std::size_t at = 2 * c.size();
  for (std::size_t k = 0; k < c.size(); ++k) {
    const std::size_t head = 2 * k;
    const std::uint16_t length =
        head + 1 < size
            ? static_cast<std::uint16_t>(data[head] | data[head + 1] << 8)
            : kAbsent;
    if (length == kAbsent) continue;
    // Input may end inside the table: with 4 bytes, `at` is still 12, and clamping keeps both
    // pointers within `data`. A file whose length was read is then present but empty, not absent.
    const std::size_t start = std::min(at, size);
    const std::size_t end = std::min(start + length, size);
    c[k] = ByteVector(data + start, data + end);
    at = end;
  }
  return c;
}

ByteVector bytesOfDumpCase(const DumpCase& c) {
  ByteVector bytes;
  for (const auto& file : c) {
    const std::uint16_t length =
        file ? static_cast<std::uint16_t>(
                   std::min<std::size_t>(file->size(), kAbsent - 1))
             : kAbsent;
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.push_back(static_cast<std::uint8_t>(length >> 8));
  }
  for (const auto& file : c) {
    if (file) bytes.insert(bytes.end(), file->begin(), file->end());
  }
  return bytes;
}

std::vector<std::string> checkDump(const DumpCase& c) {
  MemoryFileSystem files;
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (c[k]) files.setFile(kDumpFileNames[k], *c[k]);
  }

  std::vector<std::vector<std::string>> commands;
  // Files absent from the case are asked for as well, so the handling of missing files is
  // exercised too.
  for (const char* name : kDumpFileNames) commands.push_back({"show", name});
  commands.push_back({"csv", "kurs"});
  commands.push_back({"csv", "--sep", ";", "--decimal-comma", "kurs"});
  commands.push_back({"verify", "kurs"});
  for (const char* picture : {"chart", "report"}) {
    commands.push_back({picture, "kurs"});
    commands.push_back({picture, "--old", "kurs"});
  }

  std::vector<std::string> violations;
  for (const auto& args : commands) {
    StringConsole out;
    StringConsole err;
    const int status = runDump(args, files, out, err);
    const std::string command = args.front() + " " + args.back();
    if (status != 0 && status != 1) {
      violations.push_back(command + ": status " + std::to_string(status));
    }
    // Words on either stream are enough here.
    if (status == 1 && err.text().empty() && out.text().empty()) {
      violations.push_back(command + ": failed without a word");
    }
    if (!validUtf8(out.text()) || !validUtf8(err.text())) {
      violations.push_back(command + ": output is not valid UTF-8");
    }
    // A chart or page holds the texts of the files as text only: the tags
    // it writes itself are none of these. The listings and the CSV print
    // the texts as they are.
    const bool picture = args.front() == "chart" || args.front() == "report";
    for (const char* markup : {"<script", "<i>", "<b>", "<img", "<iframe"}) {
      if (picture && out.text().find(markup) != std::string::npos) {
        violations.push_back(command + ": markup " + markup + " in the output");
      }
    }
  }

  std::vector<std::string> expectedNames;
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (c[k]) {
      expectedNames.push_back(kDumpFileNames[k]);
      if (files.file(kDumpFileNames[k]) != c[k]) {
        violations.push_back(std::string(kDumpFileNames[k]) + " changed");
      }
    }
  }
  // The comparison depends on order, and the framing order is not alphabetical: KURS.WTR stands
  // before KURS.NDX.
  std::sort(expectedNames.begin(), expectedNames.end());
  if (files.names() != expectedNames) {
    violations.push_back("the set of files changed");
  }
  return violations;
}

}  // namespace wtr::testing
