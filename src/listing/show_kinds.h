// The listing of each kind of file that wtrdump shows. Each fills in the
// whole listing, or fails when the file cannot be read, is not of its kind,
// or is damaged so that it cannot be listed; nothing of a failed listing is
// shown.

#ifndef WTR_LISTING_SHOW_KINDS_H_
#define WTR_LISTING_SHOW_KINDS_H_

#include <string>

#include "base/status.h"
#include "platform/file_system.h"

namespace wtr {

struct Listing {
  std::string text;
  // What is wrong with a damaged file that could still be listed; empty for
  // a sound one.
  std::string damage;
};

// An old index: its header, its ten texts and lists, one line per stock.
Status listOldIndex(FileSystem& files, const std::string& path,
                    Listing& listing);

// An old price file, read through its old index `indexPath`: per stock its
// entries in use with their dates and prices.
Status listOldPrices(FileSystem& files, const std::string& path,
                     const std::string& indexPath, Listing& listing);

// A new index: its header, the category table, one line per record.
Status listNewIndex(FileSystem& files, const std::string& path,
                    Listing& listing);

// An AKT file, read through its new index `indexPath`: the date table with
// columns and gaps, per record its number of values and its newest value.
// Records whose row the file lacks are marked, and the file counts as
// damaged.
Status listAktFile(FileSystem& files, const std::string& path,
                   const std::string& indexPath, Listing& listing);

// A depot file: its header and its holdings.
Status listDepotFile(FileSystem& files, const std::string& path,
                     Listing& listing);

// A configuration file in the old or the new layout: its settings, its
// texts and, in the new layout, its ten list views.
Status listConfigFile(FileSystem& files, const std::string& path,
                      Listing& listing);

}  // namespace wtr

#endif  // WTR_LISTING_SHOW_KINDS_H_
