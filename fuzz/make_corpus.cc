// Writes the seed corpus of the conversion fuzzer: the bundled sample and
// the kinds of stock file the tests build, each framed as one case (see
// tests/support/checked_conversion.h). With a third folder, also the seeds
// of the dump fuzzer: the old and new files of each of those stock files
// that converts, framed as in tests/support/checked_dump.h.
//
//   wtr_make_fuzz_corpus <sample folder> <corpus folder> [<dump corpus>]

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver/conversion.h"
#include "platform/console.h"
#include "support/checked_conversion.h"
#include "support/checked_dump.h"
#include "support/files.h"
#include "support/memory_file_system.h"
#include "support/old_stock_file.h"
#include "support/stock_file_generator.h"

namespace {

using wtr::testing::ByteVector;
using wtr::testing::ConversionCase;
using wtr::testing::OldStockFile;
using wtr::testing::Op;

ConversionCase stockFile(const OldStockFile& old) {
  ConversionCase c;
  c.idx = old.indexBytes();
  c.wtr = old.priceBytes();
  return c;
}

// Dates at both ends of the span the day numbers cover, and a day that does
// not exist.
OldStockFile wrappingDates() {
  OldStockFile old(4);
  old.addStock("Rand", 1,
               {{1883, 12, 28, 1.0f},
                {1883, 12, 29, 2.0f},
                {2063, 6, 2, 3.0f},
                {2063, 6, 3, 4.0f}});
  old.addStock("Falsch", 0, {{1991, 2, 29, 5.0f}, {1991, 3, 1, 6.0f}});
  return old;
}

ByteVector newConfig() {
  ByteVector cfg(1024, 0);
  cfg[1] = 0x35;
  cfg[879] = 'D';
  cfg[880] = 'M';
  return cfg;
}

// Converts `c` in memory; the old and new files when it succeeds.
std::optional<wtr::testing::DumpCase> convertedFiles(const ConversionCase& c) {
  wtr::testing::MemoryFileSystem files;
  files.setFile("KURS.IDX", c.idx);
  files.setFile("KURS.WTR", c.wtr);
  if (c.cfg) files.setFile("WTR.CFG", *c.cfg);
  wtr::StringConsole console;
  wtr::StringConsole errors;
  if (wtr::runConversion({"kurs"}, files, console, errors) != 0) {
    return std::nullopt;
  }
  wtr::testing::DumpCase converted;
  for (std::size_t k = 0; k < converted.size(); ++k) {
    converted[k] = files.file(wtr::testing::kDumpFileNames[k]);
  }
  return converted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: %s <sample folder> <corpus folder> [<dump corpus>]\n",
                 argv[0]);
    return 2;
  }
  const std::string sample = argv[1];
  const std::string out = argv[2];

  ConversionCase bundled;
  bundled.idx = wtr::testing::readFile(sample + "/BEISPIEL.IDX");
  bundled.wtr = wtr::testing::readFile(sample + "/BEISPIEL.WTR");
  bundled.cfg = wtr::testing::readFile(sample + "/WTR.CFG");

  std::vector<std::pair<std::string, ConversionCase>> cases;
  cases.emplace_back("sample", bundled);

  ConversionCase c = bundled;
  c.cfg.reset();
  cases.emplace_back("sample-without-config", c);

  c = bundled;
  c.cfg = newConfig();
  c.terminal = true;
  cases.emplace_back("sample-converted-config-terminal", c);

  c = bundled;
  c.idx.resize(660 + 193 * 3 + 50);
  c.wtr.resize(c.wtr.size() / 2 + 3);
  cases.emplace_back("sample-cut-short", c);

  c = bundled;
  c.fault = ConversionCase::Fault{Op::kWrite, 3, false};
  cases.emplace_back("sample-third-write-fails", c);

  c = bundled;
  c.fault = ConversionCase::Fault{Op::kRename, 1, true};
  cases.emplace_back("sample-rename-fails", c);

  c = bundled;
  c.fault = ConversionCase::Fault{Op::kLink, 1, true};
  cases.emplace_back("sample-backup-is-a-copy", c);

  c = bundled;
  c.fault = ConversionCase::Fault{Op::kRenameNew, 1, false};
  cases.emplace_back("sample-backup-copy-fails", c);

  c = bundled;
  c.fault = ConversionCase::Fault{Op::kRename, 3, false};
  cases.emplace_back("sample-commit-rename-fails", c);

  c = bundled;
  c.maxFileSize = 5008;
  cases.emplace_back("sample-disk-full", c);

  c = bundled;
  c.idx[440] = 23;
  cases.emplace_back("sample-wrong-version", c);

  c = bundled;
  c.idx[0] = 0x39;
  c.idx[1] = 0x01;
  cases.emplace_back("sample-damaged", c);

  cases.emplace_back("holdings-and-lists",
                     stockFile(wtr::testing::holdingsAndLists()));

  OldStockFile empty;
  empty.setList(1, "Leer", 3.0f);
  cases.emplace_back("no-stocks-one-list", stockFile(empty));

  cases.emplace_back("wrapping-dates", stockFile(wrappingDates()));

  // Enough dates for the middle capacity.
  const auto many = wtr::testing::generateStockFile({3, 500, 450});
  cases.emplace_back("capacity-1000", stockFile(many));

  for (const auto& [name, framed] : cases) {
    wtr::testing::writeFile(out + "/" + name,
                            wtr::testing::bytesOfCase(framed));
  }
  if (argc == 4) {
    for (const auto& [name, framed] : cases) {
      if (framed.fault ||
          framed.maxFileSize != wtr::testing::MemoryFileSystem::kNoLimit)
        continue;
      if (const auto converted = convertedFiles(framed)) {
        wtr::testing::writeFile(std::string(argv[3]) + "/" + name,
                                wtr::testing::bytesOfDumpCase(*converted));
      }
    }
  }
  return 0;
}
