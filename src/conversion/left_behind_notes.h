// What the conversion's rules leave behind, in words: the one wording that
// the converter (on standard error), wtrdump verify (item by item) and the
// report page share. Each text is a sentence without a line break; the
// programs put their own prefix in front.

#ifndef WTR_CONVERSION_LEFT_BEHIND_NOTES_H_
#define WTR_CONVERSION_LEFT_BEHIND_NOTES_H_

#include <string>
#include <vector>

#include "conversion/left_behind.h"
#include "formats/file_names.h"

namespace wtr {

enum class NoteGrouping {
  // One note per stock and kind, each with its own numbers: what verify
  // and the report list.
  kByStock,
  // One note per kind (per list, block or category where those differ),
  // with the counts added up and at most three stocks named: what the
  // converter prints.
  kByKind,
};

// The notes of `left`, the account of the conversion of the stock file of
// `names`, in the order the account keeps: lossNotes, then ruleNotes.
std::vector<std::string> leftBehindNotes(const LeftBehind& left,
                                         const StockFileNames& names,
                                         NoteGrouping grouping);

// What the old files lacked: the stock records that the old index does not
// hold whole, and the prices that the old price file does not deliver.
std::vector<std::string> lossNotes(const LeftBehind& left,
                                   const StockFileNames& names,
                                   NoteGrouping grouping);

// What the conversion's rules left behind of what the old files hold.
std::vector<std::string> ruleNotes(const LeftBehind& left,
                                   const StockFileNames& names,
                                   NoteGrouping grouping);

// How every tool names a stock of the old index: "Aktie 3 (Name)", or
// "Aktie 3" for a stock without a name.
std::string stockLabel(const StockRef& stock);

}  // namespace wtr

#endif  // WTR_CONVERSION_LEFT_BEHIND_NOTES_H_
