/*
 * Builds folders in memory, runs surveyFolder on them with an empty path and checks what it
 * reports. Old files come from OldStockFile through putOld; new files come from a run of
 * runConversion, mostly through converted, so the survey is tested against what the converter
 * writes and not against hand-made bytes. Tests then copy, shorten or mix those files to make the
 * folder they need. The sizes of the result lists are asserted before an element is read, since an
 * index past the end would be undefined.
 */
#include "web/folder_survey.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "driver/conversion.h"
#include "platform/console.h"
#include "support/memory_file_system.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::holdingsAndLists;
using testing::MemoryFileSystem;
using testing::OldStockFile;
using testing::risingDates;
using Layout = ConfigConversion::Layout;

// A stock file of two stocks whose prices fall on 5 distinct dates.
OldStockFile twoStocks() {
  // The two runs of dates overlap: 4 and 5 dates give 5 distinct ones, not 9. A survey that added
  // up the dates per stock would fail the tests that expect 5.
  OldStockFile stockFile;
  stockFile.addStock("Erste", 0, risingDates(4));
  stockFile.addStock("Zweite", 1, risingDates(5));
  return stockFile;
}

// The two names are passed separately so that a test can spell the halves of one stock file in
// different letter case.
void putOld(MemoryFileSystem& files, const OldStockFile& stockFile,
            const std::string& index, const std::string& prices) {
  files.setFile(index, stockFile.indexBytes());
  files.setFile(prices, stockFile.priceBytes());
}

TEST(FolderSurvey, FindsStockFilesInAnyLetterCaseWithTheirStocksAndDates) {
  MemoryFileSystem files;
  putOld(files, twoStocks(), "depot1.idx", "DEPOT1.wtr");
  // An index without its price file cannot be converted.
  files.setFile("HALB.IDX", twoStocks().indexBytes());

  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  // The order goes by upper-cased base names: DEPOT1 comes before HALB. By plain bytes "HALB"
  // would come before "depot1" and the indexes below would be swapped.
  ASSERT_EQ(survey.stockFiles.size(), 2u);
  EXPECT_FALSE(survey.stockFiles[1].hasOldFiles);
  const SurveyedStockFile& found = survey.stockFiles[0];
  EXPECT_EQ(found.base, "depot1");
  EXPECT_TRUE(found.hasOldFiles);
  EXPECT_FALSE(found.hasNewFiles);
  EXPECT_EQ(found.stocks, 2u);
  EXPECT_EQ(found.dates, 5u);
  EXPECT_TRUE(found.unreadable.ok());
  EXPECT_TRUE(found.damage.empty());
  EXPECT_TRUE(found.missing.empty());
  EXPECT_FALSE(survey.hasConfig);
}

TEST(FolderSurvey, TellsAConvertedStockFileAndOneWithOnlyItsNewFiles) {
  MemoryFileSystem files;
  putOld(files, twoStocks(), "DEPOT1.IDX", "DEPOT1.WTR");
  StringConsole out;
  StringConsole errors;
  ASSERT_EQ(runConversion({"depot1"}, files, out, errors), 0) << out.text();
  // The new files alone, under another name, still have a report.
  files.setFile("ALT.NDX", *files.file("DEPOT1.NDX"));
  // The pair differs in letter case, so it must be matched without regard to it; the base reported
  // is then the index's spelling, ALT.
  files.setFile("alt.akt", *files.file("DEPOT1.AKT"));

  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  ASSERT_EQ(survey.stockFiles.size(), 2u);
  EXPECT_EQ(survey.stockFiles[0].base, "ALT");
  EXPECT_FALSE(survey.stockFiles[0].hasOldFiles);
  EXPECT_TRUE(survey.stockFiles[0].hasNewFiles);
  EXPECT_EQ(survey.stockFiles[0].stocks, 2u);
  EXPECT_EQ(survey.stockFiles[0].dates, 5u);
  EXPECT_EQ(survey.stockFiles[1].base, "DEPOT1");
  // The conversion leaves the old files in place, so both flags are set for DEPOT1.
  EXPECT_TRUE(survey.stockFiles[1].hasOldFiles);
  EXPECT_TRUE(survey.stockFiles[1].hasNewFiles);
}

TEST(FolderSurvey, NamesTheDamageOfAPriceFileCutShort) {
  MemoryFileSystem files;
  const OldStockFile stockFile = twoStocks();
  ByteVector prices = stockFile.priceBytes();
  // Only the prices are halved. The index stays whole, so the numbers can still be read and the
  // loss shows up as damage, not as unreadable.
  prices.resize(prices.size() / 2);
  files.setFile("DEPOT1.IDX", stockFile.indexBytes());
  files.setFile("DEPOT1.WTR", prices);
  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  ASSERT_EQ(survey.stockFiles.size(), 1u);
  EXPECT_TRUE(survey.stockFiles[0].unreadable.ok());
  EXPECT_FALSE(survey.stockFiles[0].damage.empty());
}

TEST(FolderSurvey, SaysWhatADamagedIndexLacks) {
  MemoryFileSystem files;
  files.setFile("KAPUTT.IDX", {24, 0});
  // The empty price file completes the pair, so the failure has to come from the two-byte index
  // and the reason has to name that file.
  files.setFile("KAPUTT.WTR", {});
  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  ASSERT_EQ(survey.stockFiles.size(), 1u);
  EXPECT_FALSE(survey.stockFiles[0].unreadable.ok());
  EXPECT_NE(survey.stockFiles[0].unreadable.reason().find("KAPUTT.IDX"),
            std::string::npos)
      << survey.stockFiles[0].unreadable.reason();
}

// Converts `stockFile` as DEPOT1 in a folder of its own; the new files.
MemoryFileSystem converted(const OldStockFile& stockFile) {
  MemoryFileSystem files;
  putOld(files, stockFile, "DEPOT1.IDX", "DEPOT1.WTR");
  StringConsole out;
  StringConsole errors;
  // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
  // functions. After a failed run the folder is still returned, and a caller that dereferences a
  // new file relies on its being there.
  EXPECT_EQ(runConversion({"depot1"}, files, out, errors), 0) << out.text();
  return files;
}

TEST(FolderSurvey, NamesTheMissingPartnerOfEachFileAndEveryOtherFile) {
  MemoryFileSystem files;
  const OldStockFile stockFile = twoStocks();
  files.setFile("nurindex.idx", stockFile.indexBytes());
  files.setFile("NURKURSE.WTR", stockFile.priceBytes());
  // A depot file alone still makes an entry, and both old files are then reported missing.
  files.setFile("DEPOT.DPT", {0, 0});
  files.setFile("urlaub.png", {1});
  files.setFile("WTR.CFG.BAK", {1});
  files.setFile("NURINDEX.NDX.2.bak", {1});
  // Ends like a backup, but what remains without the ending is no file of Wertora, so it belongs
  // to the other files.
  files.setFile("notiz.bak", {1});
  files.setFile("wtr3to35-12-3.tmp", {1});
  const MemoryFileSystem done = converted(stockFile);
  files.setFile("NEU.NDX", *done.file("DEPOT1.NDX"));

  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  struct Expected {
    std::string base;
    std::vector<std::string> missing;
  };
  // Missing partners are named in upper case whatever the folder's spelling: nurindex.idx lacks
  // NURINDEX.WTR. The backup NURINDEX.NDX.2.bak does not count as a new index, or NURINDEX would
  // lack an AKT file too.
  const Expected expected[] = {
      {"DEPOT", {"DEPOT.IDX", "DEPOT.WTR"}},
      {"NEU", {"NEU.AKT"}},
      {"nurindex", {"NURINDEX.WTR"}},
      {"NURKURSE", {"NURKURSE.IDX"}},
  };
  ASSERT_EQ(survey.stockFiles.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(survey.stockFiles[k].base, expected[k].base);
    EXPECT_EQ(survey.stockFiles[k].missing, expected[k].missing)
        << expected[k].base;
    EXPECT_FALSE(survey.stockFiles[k].hasOldFiles);
    EXPECT_FALSE(survey.stockFiles[k].hasNewFiles);
  }
  EXPECT_EQ(survey.otherFiles,
            (std::vector<std::string>{"notiz.bak", "urlaub.png"}));
  ASSERT_EQ(survey.backups.size(), 2u);
  EXPECT_EQ(survey.backups[0].name, "NURINDEX.NDX.2.bak");
  // The number of the backup is dropped together with the ending: NURINDEX.NDX.2.bak keeps
  // NURINDEX.NDX.
  EXPECT_EQ(survey.backups[0].of, "NURINDEX.NDX");
  EXPECT_EQ(survey.backups[1].of, "WTR.CFG");
  ASSERT_EQ(survey.temporaries.size(), 1u);
  EXPECT_EQ(survey.temporaries[0].name, "wtr3to35-12-3.tmp");
  EXPECT_FALSE(survey.temporaries[0].holds);
}

TEST(FolderSurvey, ConvertedFilesWithoutTheirDepotFileAreMissingItNotDamaged) {
  const MemoryFileSystem done = converted(holdingsAndLists());
  MemoryFileSystem files;
  // Only two of the new files are copied. The index still names DEPOT1.DPT, which must be listed
  // as missing without making the pair incomplete or damaged.
  files.setFile("DEPOT1.NDX", *done.file("DEPOT1.NDX"));
  files.setFile("DEPOT1.AKT", *done.file("DEPOT1.AKT"));
  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  ASSERT_EQ(survey.stockFiles.size(), 1u);
  const SurveyedStockFile& found = survey.stockFiles[0];
  EXPECT_TRUE(found.hasNewFiles);
  EXPECT_FALSE(found.incomplete);
  EXPECT_EQ(found.missing, std::vector<std::string>{"DEPOT1.DPT"});
  // The message after << is evaluated only when the check fails, so damage[0] is not read from an
  // empty list.
  EXPECT_TRUE(found.damage.empty()) << found.damage[0];
  EXPECT_EQ(found.stocks, 3u);
}

TEST(FolderSurvey, MarksABaseNameTooLongToConvert) {
  MemoryFileSystem files;
  // The two sides of the limit: a base of 123 characters passes, one of 124 does not. The shorter
  // name is a prefix of the longer and so sorts first.
  for (const std::size_t length : {123u, 124u}) {
    putOld(files, twoStocks(), std::string(length, 'a') + ".IDX",
           std::string(length, 'a') + ".WTR");
  }
  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  ASSERT_EQ(survey.stockFiles.size(), 2u);
  EXPECT_FALSE(survey.stockFiles[0].nameTooLong);
  EXPECT_TRUE(survey.stockFiles[1].nameTooLong);
}

// A second conversion, of a stock file with more dates, stopped after it
// put its AKT file in place: its new index is still in a temporary file.
TEST(FolderSurvey, RecognisesAConversionCutShortBetweenItsRenames) {
  MemoryFileSystem files = converted(twoStocks());
  OldStockFile grown;
  grown.addStock("Erste", 0, risingDates(40));
  grown.addStock("Zweite", 1, risingDates(600));
  grown.addStock("Dritte", 2, risingDates(3));
  const MemoryFileSystem second = converted(grown);
  const ByteVector earlierIndex = *files.file("DEPOT1.NDX");

  struct Case {
    const char* what;
    bool newAkt;
    bool leftIndex;
    bool incomplete;
  };
  // A foreign AKT file alone makes the pair incomplete, with or without the temporary index; a
  // temporary index beside a matching pair does not.
  const Case cases[] = {
      {"the first conversion alone", false, false, false},
      {"cut after the AKT file", true, true, true},
      {"the AKT file of another conversion", true, false, true},
      {"a temporary index that the AKT file does not fit", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one folder, so index, AKT file and temporary file are all reset. Otherwise
    // the third case would inherit the temporary file of the second and count 1 instead of 0.
    files.setFile("DEPOT1.NDX", earlierIndex);
    // A fresh conversion of the same stocks yields an AKT file that fits the earlier index. The
    // folder chosen here lives until the end of the statement, long enough for setFile to read
    // from it.
    files.setFile(
        "DEPOT1.AKT",
        *(c.newAkt ? second : converted(twoStocks())).file("DEPOT1.AKT"));
    (void)files.remove("wtr3to35-4.tmp");
    if (c.leftIndex) {
      files.setFile("wtr3to35-4.tmp", *second.file("DEPOT1.NDX"));
    }
    FolderSurvey survey;
    ASSERT_TRUE(surveyFolder(files, "", survey).ok());
    ASSERT_EQ(survey.stockFiles.size(), 1u);
    EXPECT_EQ(survey.stockFiles[0].incomplete, c.incomplete);
    EXPECT_EQ(survey.temporaries.size(), c.leftIndex ? 1u : 0u);
    if (c.leftIndex) {
      EXPECT_EQ(survey.temporaries[0].holds, FileKind::kNewIndex);
    }
  }
}

TEST(FolderSurvey, TellsWhatATemporaryFileHolds) {
  const MemoryFileSystem done = converted(holdingsAndLists());
  ByteVector newConfig(1024, 0);
  newConfig[1] = 0x35;
  struct Case {
    ByteVector bytes;
    std::optional<FileKind> holds;
  };
  // The kind is told from the contents, as the name is the same in every case.
  // wtrRemoveTemporaries deletes only files with a kind, so bytes that fit none must give nullopt
  // and stay.
  const Case cases[] = {
      {*done.file("DEPOT1.NDX"), FileKind::kNewIndex},
      {*done.file("DEPOT1.AKT"), FileKind::kAkt},
      {*done.file("DEPOT1.DPT"), FileKind::kDepot},
      {newConfig, FileKind::kConfig},
      {ByteVector(100, 7), std::nullopt},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.setFile("WTR3TO35-1.TMP", c.bytes);
    FolderSurvey survey;
    ASSERT_TRUE(surveyFolder(files, "", survey).ok());
    ASSERT_EQ(survey.temporaries.size(), 1u);
    EXPECT_EQ(survey.temporaries[0].holds, c.holds) << c.bytes.size();
  }
}

TEST(FolderSurvey, TellsTheLayoutOfTheConfigurationFile) {
  struct Case {
    ByteVector bytes;
    Layout layout;
  };
  ByteVector oldLayout(1013, 0);
  oldLayout[0] = 27;
  ByteVector newLayout(1024, 0);
  newLayout[1] = 0x35;
  // Length alone does not decide: 1013 bytes are the old layout with the first byte set as above,
  // but kOther when filled with 7.
  const Case cases[] = {
      {oldLayout, Layout::kOld},
      {newLayout, Layout::kNew},
      {ByteVector(100, 0), Layout::kTooShort},
      {ByteVector(1013, 7), Layout::kOther},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.setFile("wtr.cfg", c.bytes);
    FolderSurvey survey;
    ASSERT_TRUE(surveyFolder(files, "", survey).ok());
    EXPECT_TRUE(survey.hasConfig);
    EXPECT_EQ(survey.configLayout, c.layout) << c.bytes.size();
  }
}

}  // namespace
}  // namespace wtr
