/*
 * Turns a wtrdump command line into one run of a command and an exit status. runDump hands the
 * arguments to dispatch, which picks the command by its first word; each command checks its
 * arguments, lets a reader or exporter fill a result structure and only then prints the finished
 * text. Wrong command lines go through usageError and give 2, while trouble with the files gives
 * 1. Once the command has returned, runDump flushes the output and may replace the status.
 */
#include "dump/dump_command.h"

#include <algorithm>
#include <optional>

#include "dump/messages.h"
#include "export/csv_export.h"
#include "listing/show.h"
#include "reading/report_reading.h"
#include "report/price_chart.h"
#include "report/report_page.h"
#include "verify/verify.h"

namespace wtr {
namespace {

// Returns the status along with printing, so that callers can refuse a command line in a single
// return statement.
int usageError(Console& err, std::string_view message) {
  err.print(dump_messages::usageError(message));
  return 2;
}

int runShow(const std::vector<std::string>& args, FileSystem& files,
            Console& out, Console& err) {
  // args[0] is the command itself. dispatch has already refused an empty list, so stepping one
  // past the beginning is valid.
  const std::vector<std::string> paths(args.begin() + 1, args.end());
  if (paths.empty()) return usageError(err, dump_messages::kShowNeedsFile);
  // All arguments are checked before the first file is opened, so an unknown option at the end
  // does not leave half of the listings printed.
  for (const std::string& path : paths) {
    if (path.starts_with("-")) {
      return usageError(err, dump_messages::unknownOption(path));
    }
  }
  // Each file in turn, with an empty line between the listings; a file that
  // cannot be shown is named, and the others are still shown.
  int status = 0;
  // Cleared only once a listing has been printed, not after the first path. If the first file
  // cannot be shown, the output of the second still begins without an empty line.
  bool first = true;
  for (const std::string& path : paths) {
    // The kind of file is decided from the path alone, before anything is read.
    const std::optional<ShownFile> shown = shownFile(path);
    if (!shown) {
      err.print(dump_messages::errorLine(dump_messages::unknownKind(path)));
      status = 1;
      continue;
    }
    Listing listing;
    const Status listed = listFile(files, path, *shown, listing);
    if (!listed.ok()) {
      err.print(dump_messages::errorLine(listed.reason()));
      status = 1;
      continue;
    }
    if (!first) out.print("\n");
    out.print(listing.text);
    first = false;
    // A damaged file still has its listing printed; the damage is reported afterwards and only
    // raises the status to 1.
    if (!listing.damage.empty()) {
      err.print(dump_messages::errorLine(listing.damage));
      status = 1;
    }
  }
  return status;
}

int runCsv(const std::vector<std::string>& args, FileSystem& files,
           Console& out, Console& err) {
  CsvOptions options;
  std::optional<std::string> base;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string> separator;
    if (arg == "--excel") {
      // Replaces the options as a whole, so the order on the command line counts: "--sep ,
      // --excel" ends with the separator of forExcel, "--excel --sep ," with the comma.
      options = CsvOptions::forExcel();
    } else if (arg == "--decimal-comma") {
      options.decimalComma = true;
    } else if (arg == "--sep") {
      if (i + 1 == args.size())
        return usageError(err, dump_messages::kSepNeedsCharacter);
      // Takes the next argument whatever it looks like, so "--sep -" selects a minus sign and is
      // not mistaken for an option. The increment keeps the loop from seeing it again.
      separator = args[++i];
    } else if (arg.starts_with("--sep=")) {
      // "--sep=" is 6 characters long: "--sep=;" leaves ";", and a bare "--sep=" leaves an empty
      // string, which the length test below refuses.
      separator = arg.substr(6);
    } else if (arg.starts_with("-")) {
      return usageError(err, dump_messages::unknownOption(arg));
    } else if (base) {
      return usageError(err, dump_messages::takesOneBase("csv"));
    } else {
      base = arg;
    }
    if (separator) {
      // The length is counted in bytes, so a character that takes several bytes in UTF-8 is
      // refused. Testing it first also makes sure that there is a character to look at. Quotes and
      // line ends are excluded because CSV uses them to mark cells and lines.
      if (separator->size() != 1 ||
          std::string_view("\"\r\n").find((*separator)[0]) !=
              std::string_view::npos) {
        return usageError(err, dump_messages::kSepBadCharacter);
      }
      options.separator = (*separator)[0];
    }
  }
  // Tested after the loop, so a wrong option is reported in preference to a missing base.
  if (!base) return usageError(err, dump_messages::needsBase("csv"));
  CsvExport csv;
  const Status exported = exportCsv(files, *base, options, csv);
  if (!exported.ok()) {
    err.print(dump_messages::errorLine(exported.reason()));
    return 1;
  }
  // The whole CSV is already in memory at this point. Missing rows are therefore all reported
  // before the text goes out, and they change the status but do not hold back the export.
  for (const CsvExport::MissingRow& missing : csv.missingRows) {
    err.print(dump_messages::rowMissingWarning(missing.slot, missing.name,
                                               missing.row, csv.akt));
  }
  out.print(csv.text);
  return csv.missingRows.empty() ? 0 : 1;
}

// chart and report: --old and the base, for chart also stock names.
struct PictureArguments {
  bool oldFiles = false;
  std::optional<std::string> base;
  std::vector<std::string> names;
};

// On a wrong command line the message is printed, `status` is set and nothing is returned; on
// success `status` is left untouched. namesAllowed decides whether further plain arguments are
// stock names or an error.
std::optional<PictureArguments> pictureArguments(
    const std::vector<std::string>& args, bool namesAllowed, Console& err,
    int& status) {
  PictureArguments parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--old") {
      parsed.oldFiles = true;
    } else if (arg.starts_with("-")) {
      status = usageError(err, dump_messages::unknownOption(arg));
      return std::nullopt;
    } else if (!parsed.base) {
      // The first argument that is not an option is the base and later ones are names. --old may
      // stand before, between or after them.
      parsed.base = arg;
    } else if (namesAllowed) {
      parsed.names.push_back(arg);
    } else {
      status = usageError(err, dump_messages::takesOneBase(args[0]));
      return std::nullopt;
    }
  }
  if (!parsed.base) {
    status = usageError(err, dump_messages::needsBase(args[0]));
    return std::nullopt;
  }
  return parsed;
}

// Reads the stock file; 0 when all is well, 1 when it is damaged (each
// damage on `err`) and -1 when there is nothing to show.
int readPictureData(FileSystem& files, const PictureArguments& parsed,
                    ReportData& data, Console& err) {
  const Status read =
      readReportData(files, *parsed.base, parsed.oldFiles, data);
  if (!read.ok()) {
    err.print(dump_messages::errorLine(read.reason()));
    return -1;
  }
  // Damage does not stop the command: the data that could be read is still drawn, and the caller
  // passes the 1 on as its exit status.
  for (const std::string& damage : data.damage) {
    err.print(dump_messages::errorLine(damage));
  }
  return data.damage.empty() ? 0 : 1;
}

int runChart(const std::vector<std::string>& args, FileSystem& files,
             Console& out, Console& err) {
  int status = 0;
  const auto parsed = pictureArguments(args, true, err, status);
  if (!parsed) return status;
  ReportData data;
  status = readPictureData(files, *parsed, data, err);
  // The -1 is internal, meaning that there is nothing to draw; the program itself exits with 1.
  if (status < 0) return 1;
  const StockSelection selection = selectStocks(data, parsed->names);
  for (const std::string& name : selection.unknown) {
    err.print(dump_messages::errorLine(dump_messages::unknownStock(name)));
    // An unknown name does not prevent the chart. It is still drawn from selection.stocks, and
    // this keeps or raises the status to 1.
    status = 1;
  }
  out.print(renderPriceChart(data, selection.stocks));
  return status;
}

int runReport(const std::vector<std::string>& args, FileSystem& files,
              Console& out, Console& err) {
  int status = 0;
  const auto parsed = pictureArguments(args, false, err, status);
  if (!parsed) return status;
  ReportData data;
  status = readPictureData(files, *parsed, data, err);
  if (status < 0) return 1;
  // Must come after the data has been read and before the page is rendered, because it works on
  // the same ReportData that renderReportPage takes.
  readConversionNotes(files, *parsed->base, parsed->oldFiles, data);
  out.print(renderReportPage(data));
  return status;
}

int runVerify(const std::vector<std::string>& args, FileSystem& files,
              Console& out, Console& err) {
  // Two arguments are the command and its base. The count is tested first, so args[1] is touched
  // only when it exists; any option is refused with the same message.
  if (args.size() != 2 || args[1].starts_with("-")) {
    return usageError(err, dump_messages::kVerifyNeedsOneBase);
  }
  Verification verification;
  const Status verified = verifyConversion(files, args[1], verification);
  if (!verified.ok()) {
    err.print(dump_messages::errorLine(verified.reason()));
    return 1;
  }
  out.print(verification.text);
  // Differences are an ordinary result: the text is printed in either case and only the status
  // tells them apart.
  return verification.differences == 0 ? 0 : 1;
}

int dispatch(const std::vector<std::string>& args, FileSystem& files,
             Console& out, Console& err) {
  // Looked for before anything else, so --help also works after a command, and even as the value
  // meant for --sep.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out.print(dump_messages::help());
    return 0;
  }
  if (args.empty()) return usageError(err, dump_messages::kNoCommand);
  const std::string& command = args[0];
  if (command == "--version") {
    if (args.size() != 1)
      return usageError(err, dump_messages::kVersionTakesNothing);
    out.print(dump_messages::versionLine());
    return 0;
  }
  if (command == "show") return runShow(args, files, out, err);
  if (command == "csv") return runCsv(args, files, out, err);
  if (command == "verify") return runVerify(args, files, out, err);
  if (command == "chart") return runChart(args, files, out, err);
  if (command == "report") return runReport(args, files, out, err);
  return usageError(err, dump_messages::unknownCommand(command));
}

}  // namespace

int runDump(const std::vector<std::string>& args, FileSystem& files,
            Console& out, Console& err) {
  // The status is held back until the output has been flushed, since text that print accepted may
  // turn out to be lost only then.
  const int status = dispatch(args, files, out, err);
  // What wtrdump writes is its product: output that did not arrive whole is
  // a failure, whatever the command found.
  const Status written = out.flush();
  if (!written.ok()) {
    err.print(dump_messages::outputFailed(written.reason()));
    return 1;
  }
  return status;
}

}  // namespace wtr
