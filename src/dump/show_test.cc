// The listings of wtrdump show, compared whole with the expected texts in
// src/dump/testdata, one per kind of file, on the bundled sample. After a
// deliberate change of a listing, write the texts anew with
//
//   WTR_UPDATE_GOLDEN=1 build/wtr_tests --gtest_filter='Show.*'
//
// and review the difference with git diff before committing it.

#include "dump/show.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/dump_runner.h"
#include "support/files.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::dumpIn;
using testing::TempDir;

std::string goldenText(const std::string& name) {
  const ByteVector bytes =
      testing::readFile(testing::sourcePath("src/dump/testdata/" + name));
  return std::string(bytes.begin(), bytes.end());
}

std::string replaceAll(std::string text, const std::string& from,
                       const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Compares `text` with the expected text `name`, or writes it there when
// WTR_UPDATE_GOLDEN is set.
void expectGolden(const std::string& text, const std::string& name) {
  const std::string path = testing::sourcePath("src/dump/testdata/" + name);
  if (std::getenv("WTR_UPDATE_GOLDEN") != nullptr) {
    testing::writeFile(path, ByteVector(text.begin(), text.end()));
    return;
  }
  EXPECT_EQ(text, goldenText(name)) << "expected text " << path;
}

class Show : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_ / "alt");
    std::filesystem::create_directory(dir_ / "neu");
    testing::copySample(dir_ / "alt");
    testing::convertSample(dir_ / "neu");
  }

  // Shows `path` in the folder `folder` and expects a listing without
  // messages.
  std::string show(const std::string& folder, const std::string& path) {
    const auto outcome = dumpIn(dir_ / folder, {"show", path});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  }

  TempDir dir_;
};

TEST_F(Show, ListsEachKindOfFileOfTheSample) {
  struct Case {
    const char* folder;
    const char* path;
    const char* golden;
  };
  const Case cases[] = {
      {"alt", "BEISPIEL.IDX", "show_idx.txt"},
      {"alt", "BEISPIEL.WTR", "show_wtr.txt"},
      {"alt", "WTR.CFG", "show_cfg_old.txt"},
      {"neu", "BEISPIEL.NDX", "show_ndx.txt"},
      {"neu", "BEISPIEL.AKT", "show_akt.txt"},
      {"neu", "BEISPIEL.DPT", "show_dpt.txt"},
      {"neu", "WTR.CFG", "show_cfg_new.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    expectGolden(show(c.folder, c.path), c.golden);
  }
}

TEST_F(Show, KnowsFilesByTheirExtensionInAnyLetterCase) {
  EXPECT_EQ(
      show("alt", "beispiel.idx"),
      replaceAll(goldenText("show_idx.txt"), "BEISPIEL.IDX", "beispiel.idx"));
  // The index beside a price file is found whatever its letter case.
  EXPECT_EQ(show("alt", "Beispiel.Wtr"),
            replaceAll(replaceAll(goldenText("show_wtr.txt"), "BEISPIEL.WTR",
                                  "Beispiel.Wtr"),
                       "BEISPIEL.IDX", "Beispiel.IDX"));
}

TEST_F(Show, ShowsSeveralFilesOneAfterTheOtherAndGoesOnAfterAFailure) {
  const auto outcome =
      dumpIn(dir_ / "neu", {"show", "BEISPIEL.DPT", "FEHLT.NDX", "WTR.CFG"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            goldenText("show_dpt.txt") + "\n" + goldenText("show_cfg_new.txt"));
  EXPECT_EQ(outcome.err, "Fehler: Kann FEHLT.NDX nicht lesen.\n");
}

}  // namespace
}  // namespace wtr
