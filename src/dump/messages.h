// Every text of wtrdump's own besides its listings, in one place: the help
// and the usage errors, how a failure, a damage or a warning reaches
// standard error, and the warnings of its commands. A failure reaches the
// user as "Fehler: " + reason on standard error, the reason in the words of
// reading/reasons.h.

#ifndef WTR_DUMP_MESSAGES_H_
#define WTR_DUMP_MESSAGES_H_

#include <string>
#include <string_view>

namespace wtr::dump_messages {

// The command line.
std::string help();
std::string versionLine();
// A call that wtrdump cannot carry out, on standard error (exit status 2).
std::string usageError(std::string_view what);
inline constexpr std::string_view kNoCommand = "Befehl fehlt.";
std::string unknownCommand(std::string_view command);
inline constexpr std::string_view kVersionTakesNothing =
    "--version nimmt nichts.";
std::string unknownOption(std::string_view option);
inline constexpr std::string_view kShowNeedsFile = "show braucht eine Datei.";
inline constexpr std::string_view kSepNeedsCharacter =
    "--sep braucht ein Zeichen.";
inline constexpr std::string_view kSepBadCharacter =
    "--sep braucht ein einzelnes Zeichen außer Anführungszeichen und "
    "Zeilenende.";
std::string needsBase(std::string_view command);
std::string takesOneBase(std::string_view command);
inline constexpr std::string_view kVerifyNeedsOneBase =
    "verify braucht genau eine BASIS.";

// A failure or damage on standard error, with `reason` from
// reading/reasons.h.
std::string errorLine(std::string_view reason);
// Standard output could not take the whole output (exit status 1).
std::string outputFailed(std::string_view reason);

// show: a file of no kind a listing knows.
std::string unknownKind(std::string_view path);
// csv goes on without the row of a record, with a warning.
std::string rowMissingWarning(int slot, std::string_view name, int row,
                              std::string_view aktPath);
// chart: a name that matches no stock.
std::string unknownStock(std::string_view name);

}  // namespace wtr::dump_messages

#endif  // WTR_DUMP_MESSAGES_H_
