/*
 * Puts names and counts into the German sentences of the report page. Counts and day limits pass
 * through formatGermanInteger, so numbers look alike in all of these sentences. The results are
 * unescaped text.
 */
#include "report/page_texts.h"

#include "report/german_numbers.h"

namespace wtr::page_texts {
namespace {

std::string countText(std::size_t n) {
  return formatGermanInteger(static_cast<std::int64_t>(n));
}

}  // namespace

std::string title(std::string_view name) {
  // The view is copied into a string first because a string literal and a string_view have no
  // common operator+ to rely on.
  return "Bericht " + std::string(name);
}

std::string notesIntro(std::size_t count, bool scrolls) {
  std::string intro =
      "Was die Umwandlung nach ihren Regeln von den alten Dateien nicht oder "
      "anders übernimmt";
  // The count appears only for a scrolling list: 12 notes add " (alle 12, zum Blättern)" before
  // the colon.
  if (scrolls) intro += " (alle " + countText(count) + ", zum Blättern)";
  return intro + ":";
}

std::string spreadHeading(std::size_t count) {
  return "Alle " + countText(count) +
         " Aktien mit Kursen, indexiert: erster Kurs = 100";
}

std::string spreadRemark(std::size_t best, std::size_t worst) {
  return "Zu viele Aktien für je eine Linie: Das Band zeigt an jedem Tag die "
         "mittlere Hälfte der Aktien (vom ersten bis zum dritten Quartil ihrer "
         "indexierten Kurse), die dunkle Linie ihren Median. Einzeln "
         "gezeichnet sind die " +
         countText(best) + " besten und die " + countText(worst) +
         " schlechtesten Aktien, gemessen an ihrem letzten Kurs gegenüber "
         "ihrem ersten.";
}

std::string gapRemark(std::int32_t days) {
  return "Eine Linie ist nur dort unterbrochen, wo die Aktie mehr als " +
         formatGermanInteger(days) + " Tage lang keinen Kurs hat.";
}

std::string amountsIn(std::string_view currency) {
  return "Alle Beträge in " + std::string(currency) +
         ", bewertet mit dem letzten Kurs der Aktie.";
}

std::string belowZeroRemark(std::span<const std::string> names) {
  std::string text = std::string(kBelowZeroMark) + " Bestand unter null (";
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Nothing goes before the first name, " und " before the last and a comma before the others:
    // A, B, C becomes "A, B und C", and two names get just " und ".
    if (k > 0) text += k + 1 == names.size() ? " und " : ", ";
    text += names[k];
  }
  return text +
         "): So steht er in der Datei, ob Leerverkauf oder Eingabefehler, "
         "sagt sie nicht. Wert und Gewinn sind mit ihm gerechnet: Er gewinnt, "
         "wenn der Kurs fällt.";
}

}  // namespace wtr::page_texts
