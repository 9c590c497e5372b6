/*
 * Builds the converter's console messages in German from file names, counts and reasons, and
 * returns them as text; nothing here prints or keeps state between calls. The progress and error
 * texts for standard output bring their own leading or trailing line breaks, so they join
 * correctly only when printed in the intended sequence. The lines for standard error are layered
 * instead: fileFailed, note and configLeftAlone add the program's prefix and the closing line
 * break, and the more specific functions hand them just the middle part.
 */
#include "driver/messages.h"

#include <cstdio>

#include "formats/akt_file.h"
#include "formats/cfg_file.h"
#include "formats/idx_file.h"
#include "formats/ndx_header.h"

namespace wtr::messages {

// kVersion is wrapped in std::string at each use because a string and a string_view cannot be
// joined with +.
std::string banner() {
  return "\nWTR3TO35 für WTR Version " + std::string(kVersion) +
         "\nWTR3TO35 konvertiert Aktiendateien für Wertora Version 3.xx nach " +
         std::string(kVersion) + "\n";
}

// Ends without a line break: kLoadingIndex, the text for the next step, starts with two of its
// own.
std::string announcement(const StockFileNames& names) {
  return "\nAktiendatei " + names.oldIndex + " (V 3.xx) wird zu " +
         names.newIndex + " (V " + std::string(kVersion) + ")" +
         "\nAktiendatei " + names.oldPrices + " (V 3.xx) wird zu " + names.akt +
         " (V " + std::string(kVersion) + ")";
}

std::string_view oldIndexRefused(OldIndexFindings::Problem problem) {
  using Problem = OldIndexFindings::Problem;
  // Each problem has its own case and there is no default, so a compiler that checks switches over
  // enums can point out a newly added problem that has no text yet. The returned views refer to
  // string literals and therefore stay valid after the call.
  switch (problem) {
    case Problem::kWrongVersion:
      return "\nFehler: Falsche Version\n";
    case Problem::kStockCount:
    case Problem::kEntriesPerBlock:
    case Problem::kBlockNumber:
      return "\nFehler: Indexdatei beschädigt\n";
    case Problem::kNone:
    case Problem::kTooShort:
      break;
  }
  // Reached for kNone and kTooShort. The empty text can be printed like the others and shows
  // nothing.
  return "";
}

std::string progressLine(std::string_view name, bool terminal) {
  std::string line = "\r";
  line += name;
  // The carriage return only moves the cursor back. Without this sequence a short name printed
  // over a longer one would keep the old tail: "Energie" over "Nordbank" would read "Energiek".
  // Output that is not a terminal must not receive it, since the escape bytes would end up in the
  // text.
  if (terminal) line += "\x1b[K";
  return line;
}

// The step is tested before the file kind: a name that is too long and a file that cannot be read
// have one wording for all kinds, while for the remaining steps the wording depends on the file.
std::string failed(const Failure& failure, const StockFileNames& names) {
  using Step = Failure::Step;
  // Looked up before the step is known, so names.of is called for a kName failure as well,
  // although that message does not mention the file.
  const std::string& file = names.of(failure.file);
  if (failure.step == Step::kName) return std::string(kNameTooLong);
  if (failure.step == Step::kRead) {
    return "\nFehler: Kann " + file + " nicht lesen.\n";
  }
  switch (failure.file) {
    case FileKind::kAkt:
      // The messages of the AKT file name it by the base name; the date
      // table's is the row's without its leading line break.
      if (failure.step == Step::kCreate) break;
      // Only kWrite gets the leading line break; the other steps that get here print the same
      // sentence without it. The std::string around the choice is needed because two string
      // literals cannot be joined with +.
      return std::string(failure.step == Step::kWrite ? "\n" : "") +
             "Fehler beim Speichern von " + names.base + ".AKT\n";
    case FileKind::kNewIndex:
      return "Fehler: Kann " + file + " nicht speichern\n";
    case FileKind::kOldIndex:
    case FileKind::kOldPrices:
    case FileKind::kDepot:
    case FileKind::kConfig:
      break;
  }
  // The general wording, used for the four kinds listed last and also for an AKT file whose step
  // is kCreate, which leaves the switch early. Here the file is named in full through names.of,
  // not by base name and extension.
  return "\nFehler beim Schreiben von " + file + ".\n";
}

// The extension is added here, so baseName must come without one. With "beispiel", 3 and 8 the
// line reads "Warnung: beispiel.IDX ist zu kurz. Aktien ohne Datensatz: 3 von 8."
std::string indexTooShort(std::string_view baseName, int missingRecords,
                          int stockCount) {
  return "\nWarnung: " + std::string(baseName) +
         ".IDX ist zu kurz. Aktien ohne Datensatz: " +
         std::to_string(missingRecords) + " von " + std::to_string(stockCount) +
         ".\n";
}

// missingPrices counts prices, not stocks, so it can be larger than the number of stocks given in
// brackets.
std::string pricesTooShort(std::string_view baseName, int missingPrices,
                           int stocks) {
  return "\nWarnung: " + std::string(baseName) +
         ".WTR ist zu kurz. Fehlende Kurse: " + std::to_string(missingPrices) +
         " (bei " + std::to_string(stocks) + " Aktien).\n";
}

// The reason must come without a line break, because one is added here.
std::string fileFailed(std::string_view file, std::string_view reason) {
  return "wtr3to35: " + std::string(file) + ": " + std::string(reason) + "\n";
}

std::string fileNotFound(std::string_view file, std::string_view reason,
                         std::string_view folder) {
  return "wtr3to35: " + std::string(file) + ": " + std::string(reason) +
         " (gesucht in " + std::string(folder) + ")\n";
}

std::string nameWithoutExtension(std::string_view base) {
  return note("Die Aktiendatei wird ohne Endung genannt, etwa: wtr3to35 " +
              std::string(base));
}

std::string indexShorterThanHeader(std::string_view file, std::int64_t size) {
  // Only a size of exactly 1 takes the singular; an empty file is reported as "0 Bytes".
  return fileFailed(file, std::to_string(size) +
                              (size == 1 ? " Byte" : " Bytes") +
                              "; der Kopf einer alten Indexdatei allein hat " +
                              std::to_string(IdxHeader::kSize));
}

namespace {

// Which files the converter wants.
std::string oldFilesWanted(const StockFileNames& names) {
  // A sentence without prefix or line break, since both callers place it at the end of a note.
  return "wtr3to35 braucht die Dateien von Version 3.xx, " + names.oldIndex +
         " und " + names.oldPrices;
}

}  // namespace

std::string newIndexGivenAsOld(const StockFileNames& names) {
  return note(names.oldIndex + " ist schon eine Indexdatei von Version " +
              std::string(kVersion) + ", also schon umgewandelt; " +
              oldFilesWanted(names));
}

// Names the version found and the expected IdxHeader::kVersionValue as plain decimal numbers.
std::string otherVersion(std::string_view file, int version) {
  return fileFailed(file, "Version " + std::to_string(version) + " statt " +
                              std::to_string(IdxHeader::kVersionValue));
}

std::string convertedAlready(const StockFileNames& names) {
  return note(names.newIndex + " und " + names.akt + " sind von Version " +
              std::string(kVersion) +
              ": diese Aktiendatei ist schon "
              "umgewandelt; " +
              oldFilesWanted(names));
}

std::string configLeftAlone(std::string_view why) {
  return "wtr3to35: WTR.CFG bleibt, wie sie ist: " + std::string(why) + "\n";
}

std::string configMissing(std::string_view folder) {
  return "wtr3to35: keine WTR.CFG in " + std::string(folder) +
         "; es gibt keine Einstellungen umzuwandeln\n";
}

std::string configTooShort(std::int64_t size) {
  return configLeftAlone(std::to_string(size) + " Bytes, das alte Format hat " +
                         std::to_string(CfgOld::kSize));
}

std::string configAlreadyNew() {
  // Room for "0x", four hex digits and the terminating zero, 7 bytes in all. An identifier with
  // more than five hex digits would be cut off by snprintf.
  char id[8];
  std::snprintf(id, sizeof id, "0x%04X", CfgNew::kFormatIdValue);
  // The number shown is the constant of the new layout, not a value passed in, so this text fits
  // only after the caller has matched the file's identifier against it.
  return configLeftAlone("schon im neuen Format (" + std::string(id) + ")");
}

std::string configOtherLayout(int formatId) {
  return configLeftAlone("nicht im alten Format (Kennung " +
                         std::to_string(formatId) + " statt " +
                         std::to_string(CfgOld::kFormatIdValue) + ")");
}

std::string backupKept(std::string_view file, std::string_view backup) {
  return "wtr3to35: das bisherige " + std::string(file) + " bleibt als " +
         std::string(backup) + " erhalten\n";
}

namespace {

// Takes 64 bits so that both the int counts and the cast file offset in configTextCut go through
// one function.
std::string num(std::int64_t n) { return std::to_string(n); }

}  // namespace

std::string note(std::string_view text) {
  return "wtr3to35: Hinweis: " + std::string(text) + "\n";
}

std::string leftTemporary(std::string_view name,
                          std::optional<FileKind> holds) {
  // The default covers an empty `holds` as well as the kinds not tested below. An empty optional
  // compares unequal to every FileKind, so the tests need no has_value check first.
  std::string_view what = "sein Inhalt ist unvollständig";
  if (holds == FileKind::kNewIndex) what = "es enthält einen neuen Index";
  if (holds == FileKind::kAkt) what = "es enthält eine neue Kursdatei";
  if (holds == FileKind::kDepot) what = "es enthält eine neue Depotdatei";
  if (holds == FileKind::kConfig) what = "es enthält eine neue WTR.CFG";
  return note(std::string(name) + " ist von einem abgebrochenen Lauf übrig (" +
              std::string(what) +
              "); nach einer erfolgreichen Umwandlung kann es gelöscht "
              "werden");
}

std::string configTextCut(std::size_t offset, int length, int kept) {
  return note(std::string(kConfigFileName) + ": der Text bei " +
              num(static_cast<std::int64_t>(offset)) + " hat " + num(length) +
              " Zeichen; die neue Datei hält nur die ersten " + num(kept));
}

std::string consoleFailed(std::string_view reason) {
  return "wtr3to35: " + std::string(reason) + "\n";
}

std::string backupCopied(std::string_view backup, std::string_view why) {
  return "wtr3to35: " + std::string(backup) +
         " ist eine Kopie, da die Datei keinen zweiten Namen bekommen "
         "konnte: " +
         std::string(why) + "\n";
}

std::string fileUnchanged(std::string_view file) {
  return "wtr3to35: " + std::string(file) +
         " bleibt, wie sie ist: der neue Inhalt ist derselbe\n";
}

}  // namespace wtr::messages
