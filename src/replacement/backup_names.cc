/*
 * Chooses the name under which a replaced file is kept, and recognises such names again.
 * backupName uses backupEndOf to find the numbers already taken in the folder. Numbers stay
 * strings of digits throughout, so their length has no limit.
 */
#include "replacement/backup_names.h"

#include "base/ascii.h"
#include "base/paths.h"

namespace wtr {
namespace {

constexpr std::string_view kBak = ".BAK";

// Decimal digits without their leading zeros ("" for zero).
std::string_view withoutLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view()
                                         : digits.substr(first);
}

// Whether the number `a` is above `b`, both without leading zeros.
bool above(std::string_view a, std::string_view b) {
  // Without leading zeros the longer number is the greater, and equal lengths compare as text:
  // "10" is above "9", "19" above "18".
  return a.size() != b.size() ? a.size() > b.size() : a > b;
}

// The decimal number one above `digits` (without leading zeros).
std::string oneAbove(std::string_view digits) {
  // Carries from the right: "199" becomes "200", "99" becomes "100", and "" (zero) becomes "1".
  std::string next(digits);
  for (auto it = next.rbegin(); it != next.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return next;
    }
    *it = '0';
  }
  return "1" + next;
}

}  // namespace

std::string backupName(std::string_view path,
                       const std::vector<std::string>& folderNames) {
  const std::string name(lastComponent(path));
  if (!matchIgnoringAsciiCase(name + std::string(kBak), folderNames)) {
    return std::string(path) + std::string(kBak);
  }
  // Empty stands for zero, so any number above 0 replaces it.
  std::string highest;
  for (const std::string& entry : folderNames) {
    const BackupEnd end = backupEndOf(entry);
    const std::string_view stem =
        std::string_view(entry).substr(0, entry.size() - end.length);
    if (!end.number.empty() && equalIgnoringAsciiCase(stem, name) &&
        above(withoutLeadingZeros(end.number), highest)) {
      highest = std::string(withoutLeadingZeros(end.number));
    }
  }
  std::string next = oneAbove(highest);
  // The plain NAME.BAK counts as the first backup, so numbering starts at 2.
  if (!above(next, "1")) next = "2";
  return std::string(path) + "." + next + std::string(kBak);
}

BackupEnd backupEndOf(std::string_view name) {
  // A bare ".BAK" has no file name in front and is no backup.
  if (name.size() <= kBak.size() ||
      !equalIgnoringAsciiCase(name.substr(name.size() - kBak.size()), kBak)) {
    return {};
  }
  const std::string_view stem = name.substr(0, name.size() - kBak.size());
  const std::size_t digits = stem.find_last_not_of("0123456789");
  if (digits != std::string_view::npos && digits + 1 < stem.size() &&
      stem[digits] == '.' && digits > 0) {
    // `digits` is the position of the dot: in "A.12.BAK" it is 1, so the end is 8 - 1 = 7
    // characters long.
    return {name.size() - digits, stem.substr(digits + 1)};
  }
  return {kBak.size(), {}};
}

}  // namespace wtr
