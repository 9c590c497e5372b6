#include "web/folder_survey.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/conversion.h"
#include "platform/console.h"
#include "support/memory_file_system.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::MemoryFileSystem;
using testing::OldStockFile;
using testing::risingDates;
using Layout = ConfigConversion::Layout;

// A stock file of two stocks whose prices fall on 5 distinct dates.
OldStockFile twoStocks() {
  OldStockFile stockFile;
  stockFile.addStock("Erste", 0, risingDates(4));
  stockFile.addStock("Zweite", 1, risingDates(5));
  return stockFile;
}

void putOld(MemoryFileSystem& files, const OldStockFile& stockFile,
            const std::string& index, const std::string& prices) {
  files.setFile(index, stockFile.indexBytes());
  files.setFile(prices, stockFile.priceBytes());
}

TEST(FolderSurvey, FindsStockFilesInAnyLetterCaseWithTheirStocksAndDates) {
  MemoryFileSystem files;
  putOld(files, twoStocks(), "depot1.idx", "DEPOT1.wtr");
  // An index without its price file is no stock file, nor are other files.
  files.setFile("HALB.IDX", twoStocks().indexBytes());
  files.setFile("NOTIZ.TXT", {1, 2, 3});

  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  ASSERT_EQ(survey.stockFiles.size(), 1u);
  const SurveyedStockFile& found = survey.stockFiles[0];
  EXPECT_EQ(found.base, "depot1");
  EXPECT_TRUE(found.hasOldFiles);
  EXPECT_FALSE(found.hasNewFiles);
  EXPECT_EQ(found.stocks, 2u);
  EXPECT_EQ(found.dates, 5u);
  EXPECT_TRUE(found.unreadable.ok());
  EXPECT_TRUE(found.damage.empty());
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
  EXPECT_TRUE(survey.stockFiles[1].hasOldFiles);
  EXPECT_TRUE(survey.stockFiles[1].hasNewFiles);
}

TEST(FolderSurvey, NamesTheDamageOfAPriceFileCutShort) {
  MemoryFileSystem files;
  const OldStockFile stockFile = twoStocks();
  ByteVector prices = stockFile.priceBytes();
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
  files.setFile("KAPUTT.WTR", {});
  FolderSurvey survey;
  ASSERT_TRUE(surveyFolder(files, "", survey).ok());
  ASSERT_EQ(survey.stockFiles.size(), 1u);
  EXPECT_FALSE(survey.stockFiles[0].unreadable.ok());
  EXPECT_NE(survey.stockFiles[0].unreadable.reason().find("KAPUTT.IDX"),
            std::string::npos)
      << survey.stockFiles[0].unreadable.reason();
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
