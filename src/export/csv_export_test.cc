// wtrdump csv: a small conversion written out whole in both forms, quoting,
// the empty history, and files that are damaged or lack a row.

#include "export/csv_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/conversion_runner.h"
#include "support/dump_runner.h"
#include "support/files.h"
#include "support/old_stock_file.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::dumpIn;
using testing::OldStockFile;
using testing::TempDir;

// Three stocks and a list: a name with a comma and quotes, one with a
// semicolon, a price of 0.0 replaced by the later price of its date, one
// replacing an earlier price, a tiny and a large price.
void convertSmallFile(const std::string& folder) {
  OldStockFile old(10);
  old.addStock(
      "Alpha", 1,
      {{1990, 1, 10, 10.5f}, {1990, 3, 1, 11.0f}, {1989, 12, 29, 9.75f}});
  old.addStock("Be,ta \"X\"", 0,
               {{1990, 2, 28, 0.0f},
                {1990, 1, 10, 0.1f},
                {1989, 12, 29, 1.5e-7f},
                {1990, 2, 28, 20.0f}});
  old.addStock("Gamma;1", 2, {{1990, 3, 1, 1e10f}});
  old.setList(3, "Depot", 1234.5f);
  old.writeTo(folder, "KURS");
  ASSERT_EQ(testing::convertIn(folder, {"KURS"}).status, 0);
}

TEST(Csv, WritesNamesThatLookLikeFormulasAsText) {
  // A spreadsheet runs a cell that begins with =, +, -, @, a tab or a
  // carriage return as a formula: such a name gets a leading '. Negative
  // prices stay numbers.
  TempDir dir;
  OldStockFile old(10);
  old.addStock("=1+2*3", 0, {{1990, 1, 10, -2.5f}});
  old.addStock("+49 Bank", 1);
  old.addStock("-Minus", 2);
  old.addStock("@SUM(1)", 3);
  old.addStock("\tTab", 4);
  old.addStock("\rWagen", 5);
  old.addStock("A=B", 6);
  old.writeTo(dir.path(), "KURS");
  ASSERT_EQ(testing::convertIn(dir.path(), {"KURS"}).status, 0);
  for (const char* mode : {"--sep=,", "--excel"}) {
    SCOPED_TRACE(mode);
    const char sep = mode == std::string("--excel") ? ';' : ',';
    const auto outcome = dumpIn(dir.path(), {"csv", mode, "kurs"});
    EXPECT_EQ(outcome.status, 0);
    // A tab or a carriage return in a name shows as its code page 437
    // symbol, and so is no formula.
    std::string header = std::string("Datum") + sep + "'=1+2*3" + sep +
                         "'+49 Bank" + sep + "'-Minus" + sep + "'@SUM(1)" +
                         sep + "○Tab" + sep + "♪Wagen" + sep + "A=B";
    EXPECT_NE(outcome.out.find(header + "\r\n1990-01-10" + sep +
                               (sep == ';' ? "-2,5" : "-2.5")),
              std::string::npos)
        << outcome.out;
  }
  // Where a text begins with one, it gets the guard too.
  EXPECT_EQ(textCell("\tTab", ','), "'\tTab");
  EXPECT_EQ(textCell("\rWagen", ','), "\"'\rWagen\"");
}

TEST(Csv, HeadsTheColumnOfAStockWithoutANameWithItsNumber) {
  TempDir dir;
  OldStockFile old(10);
  old.addStock("Alpha", 0, {{1990, 1, 10, 1.5f}});
  old.addStock("", 1, {{1990, 1, 10, 2.5f}});
  old.writeTo(dir.path(), "KURS");
  ASSERT_EQ(testing::convertIn(dir.path(), {"KURS"}).status, 0);

  const auto outcome = dumpIn(dir.path(), {"csv", "kurs"});

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "Datum,Alpha,Aktie 2\r\n1990-01-10,1.5,2.5\r\n");
}

TEST(Csv, WritesTheWholePriceHistoryOldestFirst) {
  TempDir dir;
  convertSmallFile(dir.path());
  struct Case {
    std::vector<std::string> args;
    std::string csv;
  };
  const std::vector<Case> cases = {
      {{"csv", "kurs"},
       "Datum,Alpha,\"Be,ta \"\"X\"\"\",Gamma;1,Depot\r\n"
       "1989-12-29,9.75,1.5e-07,,\r\n"
       "1990-01-10,10.5,0.1,,\r\n"
       "1990-02-28,,20,,\r\n"
       "1990-03-01,11,,1e+10,1234.5\r\n"},
      {{"csv", "--sep", ";", "--decimal-comma", "KURS"},
       "Datum;Alpha;\"Be,ta \"\"X\"\"\";\"Gamma;1\";Depot\r\n"
       "1989-12-29;9,75;1,5e-07;;\r\n"
       "1990-01-10;10,5;0,1;;\r\n"
       "1990-02-28;;20;;\r\n"
       "1990-03-01;11;;1e+10;1234,5\r\n"},
      {{"csv", "--decimal-comma", "KURS"},
       "Datum,Alpha,\"Be,ta \"\"X\"\"\",Gamma;1,Depot\r\n"
       "1989-12-29,\"9,75\",\"1,5e-07\",,\r\n"
       "1990-01-10,\"10,5\",\"0,1\",,\r\n"
       "1990-02-28,,20,,\r\n"
       "1990-03-01,11,,1e+10,\"1234,5\"\r\n"},
      // For a German spreadsheet opened by double click: the byte order mark
      // of UTF-8, ';' and the decimal comma.
      {{"csv", "--excel", "KURS"},
       "\xEF\xBB\xBF"
       "Datum;Alpha;\"Be,ta \"\"X\"\"\";\"Gamma;1\";Depot\r\n"
       "1989-12-29;9,75;1,5e-07;;\r\n"
       "1990-01-10;10,5;0,1;;\r\n"
       "1990-02-28;;20;;\r\n"
       "1990-03-01;11;;1e+10;1234,5\r\n"},
      {{"csv", "--sep=\t", "KURS"},
       "Datum\tAlpha\t\"Be,ta \"\"X\"\"\"\tGamma;1\tDepot\r\n"
       "1989-12-29\t9.75\t1.5e-07\t\t\r\n"
       "1990-01-10\t10.5\t0.1\t\t\r\n"
       "1990-02-28\t\t20\t\t\r\n"
       "1990-03-01\t11\t\t1e+10\t1234.5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const auto outcome = dumpIn(dir.path(), c.args);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, c.csv);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(Csv, WritesDatesAsTheyStandAndNamesAsUtf8) {
  TempDir dir;
  OldStockFile old(10);
  // 29 February 1991 does not exist; it is the same day as 1 March.
  old.addStock("M\x81nchen \x01", 0, {{1991, 2, 29, 2.0f}, {1991, 3, 1, 3.0f}});
  old.writeTo(dir.path(), "ROH");
  ASSERT_EQ(testing::convertIn(dir.path(), {"ROH"}).status, 0);

  const auto outcome = dumpIn(dir.path(), {"csv", "ROH"});

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "Datum,München ☺\r\n1991-02-29,3\r\n");
}

TEST(Csv, WritesTheZeroDateOfAnEmptyHistoryWithAList) {
  TempDir dir;
  OldStockFile old(10);
  old.addStock("Leer", 0);
  old.setList(1, "Liste", 5.0f);
  old.writeTo(dir.path(), "LEER");
  ASSERT_EQ(testing::convertIn(dir.path(), {"LEER"}).status, 0);

  const auto outcome = dumpIn(dir.path(), {"csv", "LEER"});

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "Datum,Leer,Liste\r\n0000-00-00,,5\r\n");
}

TEST(Csv, LeavesTheCellsOfARecordWithoutItsRowEmpty) {
  TempDir dir;
  convertSmallFile(dir.path());
  // The AKT file ends inside row 5, the row of the list record.
  ByteVector akt = testing::readFile(dir / "KURS.AKT");
  ASSERT_EQ(akt.size(), 4000u + 6 * 2000);
  akt.resize(akt.size() - 1);
  testing::writeFile(dir / "KURS.AKT", akt);

  const auto outcome = dumpIn(dir.path(), {"csv", "KURS"});

  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "Warnung: Datensatz 5 (Depot) hat keine Zeile 5 in KURS.AKT; seine "
            "Zellen bleiben leer.\n");
  EXPECT_EQ(outcome.out,
            "Datum,Alpha,\"Be,ta \"\"X\"\"\",Gamma;1,Depot\r\n"
            "1989-12-29,9.75,1.5e-07,,\r\n"
            "1990-01-10,10.5,0.1,,\r\n"
            "1990-02-28,,20,,\r\n"
            "1990-03-01,11,,1e+10,\r\n");
}

TEST(Csv, RefusesDamagedFilesWithAMessageAndNoOutput) {
  struct Case {
    const char* what;
    const char* file;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a capacity of 700",
       "KURS.NDX",
       6,
       {700 & 0xFF, 700 >> 8},
       "KURS.NDX ist beschädigt: 4 Daten bei Kapazität 700."},
      {"more dates than room",
       "KURS.NDX",
       4,
       {0xF5, 0x01},
       "KURS.NDX ist beschädigt: 501 Daten bei Kapazität 500."},
      {"a column outside the table",
       "KURS.AKT",
       8 + 4,
       {4, 0},
       "KURS.AKT ist beschädigt: Datum 1 hat Spalte 4 (0 bis 3)."},
      {"a record count of 400",
       "KURS.NDX",
       2,
       {400 & 0xFF, 400 >> 8},
       "KURS.NDX ist beschädigt: 400 Datensätze (2 bis 323)."},
      {"another version",
       "KURS.NDX",
       0,
       {0x0B},
       "KURS.NDX ist keine neue Indexdatei (Version 0x350A)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    convertSmallFile(dir.path());
    ByteVector bytes = testing::readFile(dir / c.file);
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.offset);
    testing::writeFile(dir / c.file, bytes);

    const auto outcome = dumpIn(dir.path(), {"csv", "KURS"});

    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Fehler: " + c.message + "\n");
  }
}

TEST(Csv, QuotesAFieldOnlyWhenItMustAndDoublesItsQuotes) {
  struct Case {
    std::string cell;
    char separator;
    std::string field;
  };
  for (const Case& c : std::vector<Case>{{"Alpha", ',', "Alpha"},
                                         {"a,b", ',', "\"a,b\""},
                                         {"a,b", ';', "a,b"},
                                         {"a;b", ';', "\"a;b\""},
                                         {"\"", ',', "\"\"\"\""},
                                         {"a\r\nb", ';', "\"a\r\nb\""},
                                         {"", ',', ""}}) {
    EXPECT_EQ(csvField(c.cell, c.separator), c.field) << c.cell;
  }
}

}  // namespace
}  // namespace wtr
