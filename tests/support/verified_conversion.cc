// The conversions of the tests that check what they wrote. They need
// GoogleTest, unlike the rest of conversion_runner.h, which the fuzzer uses
// too.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "dump/dump_command.h"
#include "formats/file_names.h"
#include "platform/console.h"
#include "support/conversion_runner.h"
#include "support/file_differences.h"
#include "support/reference_conversion.h"

namespace wtr::testing {

RunOutcome convertIn(const std::string& folder,
                     const std::vector<std::string>& args, bool terminal) {
  const auto system = newSystemFileSystem(folder);
  FileSystem& files = *system;
  RunOutcome outcome = convertWith(files, args, terminal);
  // A run with warnings has converted its files as well.
  if (outcome.status == 0 || outcome.status == 2) {
    expectVerified(files, args[0]);
    expectReference(files, args[0]);
  }
  return outcome;
}

namespace {

// The whole file at `path`; nothing when it cannot be read.
std::optional<ByteVector> readAll(FileSystem& files, const std::string& path) {
  std::unique_ptr<File> file;
  std::int64_t size = 0;
  if (!files.openForReading(path, file).ok() || !file->size(size).ok()) {
    return std::nullopt;
  }
  ByteVector bytes(static_cast<std::size_t>(size));
  std::size_t got = 0;
  if (!file->read(bytes, got).ok() || got != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace

void expectReference(FileSystem& files, const std::string& argument) {
  const StockFileNames names(makeBaseName(argument));
  const auto idx = readAll(files, names.oldIndex);
  const auto wtr = readAll(files, names.oldPrices);
  ASSERT_TRUE(idx && wtr) << "the old files of " << names.base;
  const ReferenceConversion expected =
      referenceConversion(*idx, *wtr, names.base);
  const auto ndx = readAll(files, names.newIndex);
  const auto akt = readAll(files, names.akt);
  ASSERT_TRUE(ndx && akt) << "the new files of " << names.base;
  EXPECT_EQ(ndxDifference(expected.ndx, *ndx), "") << names.newIndex;
  EXPECT_EQ(aktDifference(expected.akt, *akt, expected.dateCapacity), "")
      << names.akt;
  // Without holdings no depot file is written, and one left from an earlier
  // run stays as it was.
  if (expected.dpt) {
    const auto dpt = readAll(files, names.depot);
    ASSERT_TRUE(dpt) << names.depot;
    EXPECT_EQ(dptDifference(*expected.dpt, *dpt), "") << names.depot;
  }
}

void expectVerified(FileSystem& files, const std::string& base) {
  StringConsole out;
  StringConsole err;
  if (runDump({"verify", base}, files, out, err) != 0) {
    ADD_FAILURE() << "wtrdump verify " << base << " fails:\n"
                  << out.text() << err.text();
  }
}

}  // namespace wtr::testing
