/*
 * Checks the German notes word for word against a hand-made account, without running a conversion.
 * The same account goes through both groupings, so the two lists of expected sentences show what
 * grouping changes: 18 notes by stock become 13 by kind. A last test covers the limit at which a
 * list of stocks is shortened. The expected texts also contain the table sizes 2000 and 18, so a
 * change of those constants shows up here.
 */
#include "conversion/left_behind_notes.h"

#include <gtest/gtest.h>

namespace wtr {
namespace {

// An account with one item of each kind, and with more stocks than a line
// by kind names.
LeftBehind everyKind() {
  LeftBehind left;
  left.stocks = 9;
  left.missingRecords = 2;
  // The missing counts follow from the other numbers, 120 - 100 = 20 and 5 - 4 = 1, and add up to
  // 21 by kind. The second stock has no name, so its label is the bare number.
  left.lackingPrices = {{{1, "Nordbank"}, 20, 120, 100, 0},
                        {{3, ""}, 1, 5, 4, 2}};
  // Five stocks are one more than a line by kind names in full, so this entry is shortened there.
  left.withoutPrices = {
      {0, 2, {2, "Süd"}, {{4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}}}};
  // The two lists take the two reasons for getting no record: the first has a name but a value of
  // 0, the second has no name. The second also has no stocks and so leaves out the half sentence
  // about them.
  left.lists = {{2, "Beobachten", 0, {{7, "Waldglas"}}}, {3, "", 0, {}}};
  left.unknownLists = {{4, "Alpha"}, {5, "Beta"}};
  left.replacedPrices = {{{6, "Hafenwerft"}, 1}};
  // Counts of 2 and 1 call for the plural and the singular by stock; by kind they merge into 3.
  left.zeroPrices = {{{6, "Hafenwerft"}, 2}, {{8, "Zeta"}, 1}};
  left.refusedDates = 3;
  left.droppedPrices = {{{1, "Nordbank"}, 4}, {{2, "Süd"}, 1}};
  // The last stock has number 9 although it is the fifth in the list, so a label made from its
  // position would be noticed.
  left.sharedBlocks = {
      {0, 2, {{1, "A"}, {2, "B"}, {3, ""}, {4, "D"}, {9, "I"}}}};
  // Both lengths are set by hand and need not match the real width of the field; the notes print
  // only the kept length.
  left.cutTextLength = 12;
  left.keptTextLength = 9;
  left.categories = {{"Chemie", {{2, "Süd"}, {5, "Beta"}}}};
  return left;
}

// Five stocks appear in full here for the incomplete records and for the shared block, because by
// stock a list is never shortened.
TEST(LeftBehindNotes, ByStockNamesEveryStockWithItsOwnNumbers) {
  const std::vector<std::string> expected = {
      "T.IDX hält 2 Aktien von 9 nicht ganz; ihr Rest liest sich als Nullen.",
      "Aktie 4, Aktie 5, Aktie 6, Aktie 7 und Aktie 8 stehen nicht ganz in "
      "T.IDX und bekommen keine Kurse; T.AKT hält in Zeile 2 die Kurse von "
      "Aktie 2 (Süd) aus Block 0.",
      "Aktie 1 (Nordbank): 120 Kurse angegeben, T.WTR liefert 100 Einträge "
      "des Blocks 0.",
      "Aktie 3: 5 Kurse angegeben, T.WTR liefert 4 Einträge des Blocks 2.",
      "Liste 2 (Beobachten) hat keinen Wert über 0 und bekommt keinen "
      "Datensatz; Aktie 7 (Waldglas) verliert ihre Liste.",
      "Liste 3 hat keinen Namen und bekommt keinen Datensatz.",
      "Aktie 4 (Alpha): die Listennummer liegt außerhalb von 0 bis 9; die "
      "Aktie bleibt ohne Liste.",
      "Aktie 5 (Beta): die Listennummer liegt außerhalb von 0 bis 9; die "
      "Aktie bleibt ohne Liste.",
      "Aktie 6 (Hafenwerft): 1 Kurs steht an einem Datum, das die Aktie schon "
      "hat, und ersetzt den früheren.",
      "Aktie 6 (Hafenwerft): 2 Kurse von 0,0 gelten in T.AKT als kein Kurs.",
      "Aktie 8 (Zeta): 1 Kurs von 0,0 gilt in T.AKT als kein Kurs.",
      "Die Datumstabelle ist voll (2000 Daten): 3 weitere Daten mit 5 Kursen "
      "sind nicht übernommen.",
      "Aktie 1 (Nordbank): 4 Kurse fehlen, weil die Datumstabelle ihr Datum "
      "nicht mehr aufnimmt.",
      "Aktie 2 (Süd): 1 Kurs fehlt, weil die Datumstabelle ihr Datum nicht "
      "mehr aufnimmt.",
      "Aktie 1 (A), Aktie 2 (B), Aktie 3, Aktie 4 (D) und Aktie 9 (I) teilen "
      "Block 0; T.AKT hält in Zeile 2 die Kurse der letzten.",
      "Der Text bei 442 hat mehr als 9 Zeichen; T.NDX hält nur die ersten 9.",
      "Aktie 2 (Süd): die Kategorie \"Chemie\" hat keinen Platz in der "
      "Kategorientabelle (18 Namen).",
      "Aktie 5 (Beta): die Kategorie \"Chemie\" hat keinen Platz in der "
      "Kategorientabelle (18 Namen).",
  };
  // Comparing the whole vectors also checks the order of the notes and that none is added or left
  // out.
  EXPECT_EQ(
      leftBehindNotes(everyKind(), StockFileNames("T"), NoteGrouping::kByStock),
      expected);
}

// Compared with the notes by stock, five pairs merge: lacking prices, unknown lists, zero prices,
// dropped prices and the category. The others keep their number, and two of them get a shortened
// list of stocks.
TEST(LeftBehindNotes, ByKindAddsUpAndNamesAtMostThreeStocks) {
  const std::vector<std::string> expected = {
      "T.IDX hält 2 Aktien von 9 nicht ganz; ihr Rest liest sich als Nullen.",
      "Aktie 4, Aktie 5, Aktie 6 und 2 weitere stehen nicht ganz in T.IDX und "
      "bekommen keine Kurse; T.AKT hält in Zeile 2 die Kurse von Aktie 2 (Süd) "
      "aus Block 0.",
      "Aktie 1 (Nordbank) und Aktie 3: T.WTR liefert 21 angegebene Kurse "
      "nicht.",
      "Liste 2 (Beobachten) hat keinen Wert über 0 und bekommt keinen "
      "Datensatz; Aktie 7 (Waldglas) verliert ihre Liste.",
      "Liste 3 hat keinen Namen und bekommt keinen Datensatz.",
      "Aktie 4 (Alpha) und Aktie 5 (Beta): die Listennummer liegt außerhalb "
      "von 0 bis 9; die Aktien bleiben ohne Liste.",
      "Aktie 6 (Hafenwerft): 1 Kurs steht an einem Datum, das die Aktie schon "
      "hat, und ersetzt den früheren.",
      "Aktie 6 (Hafenwerft) und Aktie 8 (Zeta): 3 Kurse von 0,0 gelten in "
      "T.AKT als kein Kurs.",
      "Die Datumstabelle ist voll (2000 Daten): 3 weitere Daten mit 5 Kursen "
      "sind nicht übernommen.",
      "Aktie 1 (Nordbank) und Aktie 2 (Süd): 5 Kurse fehlen, weil die "
      "Datumstabelle ihr Datum nicht mehr aufnimmt.",
      "Aktie 1 (A), Aktie 2 (B), Aktie 3 und 2 weitere teilen Block 0; T.AKT "
      "hält in Zeile 2 die Kurse der letzten, Aktie 9 (I).",
      "Der Text bei 442 hat mehr als 9 Zeichen; T.NDX hält nur die ersten 9.",
      "Aktie 2 (Süd) und Aktie 5 (Beta): die Kategorie \"Chemie\" hat keinen "
      "Platz in der Kategorientabelle (18 Namen).",
  };
  // The shared block must name stock 9 again at its end, since "2 weitere" hides it.
  EXPECT_EQ(
      leftBehindNotes(everyKind(), StockFileNames("T"), NoteGrouping::kByKind),
      expected);
}

TEST(LeftBehindNotes, ByKindNamesFourStocksRatherThanOneAndOneMore) {
  LeftBehind left;
  // Four stocks are the longest list that is still written in full; a fifth would bring "und 2
  // weitere".
  left.unknownLists = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}};
  // The other fields of the account stay empty or 0, so this also shows that they give no notes.
  EXPECT_EQ(leftBehindNotes(left, StockFileNames("T"), NoteGrouping::kByKind),
            std::vector<std::string>{
                "Aktie 1 (A), Aktie 2 (B), Aktie 3 (C) und Aktie 4 (D): die "
                "Listennummer liegt außerhalb von 0 bis 9; die Aktien bleiben "
                "ohne Liste."});
}

}  // namespace
}  // namespace wtr
