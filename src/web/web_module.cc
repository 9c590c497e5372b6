// The module of the page wtr3to35.html: the converter and wtrdump, run on
// the folder the page was given (platform/web/), with their standard output
// and standard error shown in the page.
//
// The page puts the arguments into the buffer that wtr_buffer gives, one
// after the other, each followed by a 0 byte, and calls wtr_convert or
// wtr_dump with their total size; each returns the program's exit status.
// wtr_convert answers on stream 3 what the run did, wtr_survey what the
// folder holds, both as JSON, and wtr_zip the archive of the files in its
// arguments. wtr_remove_temporaries removes what runs cut short left.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/left_behind_notes.h"
#include "driver/conversion.h"
#include "driver/messages.h"
#include "dump/dump_command.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/web/web_imports.h"
#include "web/folder_survey.h"
#include "web/zip_archive.h"

#define WTR_WEB_EXPORT(name) __attribute__((export_name(#name)))

namespace {

std::string& argumentBuffer() {
  static std::string buffer;
  return buffer;
}

std::vector<std::string> takeArguments(std::int32_t size) {
  const std::string_view all =
      std::string_view(argumentBuffer())
          .substr(0, static_cast<std::size_t>(size < 0 ? 0 : size));
  std::vector<std::string> args;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find('\0', start);
    if (end == std::string_view::npos) end = all.size();
    args.emplace_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

// `text` as a JSON string.
std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

void add(std::string& json, const char* key, bool value) {
  json += ",\"";
  json += key;
  json += value ? "\":true" : "\":false";
}

std::string jsonStrings(const std::vector<std::string>& texts) {
  std::string json = "[";
  for (const std::string& text : texts) {
    if (json.size() > 1) json += ",";
    json += jsonString(text);
  }
  return json + "]";
}

const char* kindName(std::optional<wtr::FileKind> kind) {
  if (!kind) return "";
  switch (*kind) {
    case wtr::FileKind::kNewIndex:
      return "NDX";
    case wtr::FileKind::kAkt:
      return "AKT";
    case wtr::FileKind::kDepot:
      return "DPT";
    case wtr::FileKind::kConfig:
      return "CFG";
    case wtr::FileKind::kOldIndex:
    case wtr::FileKind::kOldPrices:
      break;
  }
  return "";
}

const char* layoutName(wtr::ConfigConversion::Layout layout) {
  using Layout = wtr::ConfigConversion::Layout;
  switch (layout) {
    case Layout::kOld:
      return "old";
    case Layout::kNew:
      return "new";
    case Layout::kTooShort:
      return "short";
    case Layout::kOther:
      return "other";
    case Layout::kUnknown:
      break;
  }
  return "unknown";
}

const char* replacedName(wtr::ReplacedFile::Kind kind) {
  switch (kind) {
    case wtr::ReplacedFile::Kind::kCreated:
      return "created";
    case wtr::ReplacedFile::Kind::kReplaced:
      return "replaced";
    case wtr::ReplacedFile::Kind::kUnchanged:
      break;
  }
  return "unchanged";
}

std::string replacedJson(const wtr::ReplacedFile& file) {
  return "{\"kind\":" + jsonString(replacedName(file.kind)) + ",\"name\":" +
         jsonString(file.file.empty() ? file.target : file.file) +
         ",\"backup\":" + jsonString(file.backup) + "}";
}

// What a conversion did, for the page's summary above the console: the
// ending, WTR.CFG, each new file, the failure and the notes.
std::string runJson(const wtr::ConversionRun& run) {
  using Ending = wtr::ConversionRun::Ending;
  using Layout = wtr::ConfigConversion::Layout;
  const wtr::ConfigStep& config = run.config;
  std::string json = "{\"ending\":";
  json += jsonString(run.ending == Ending::kSucceeded      ? "success"
                     : run.ending == Ending::kWithWarnings ? "warnings"
                                                           : "aborted");
  json += ",\"config\":{\"layout\":";
  json += jsonString(layoutName(config.done.layout));
  add(json, "missing", config.status.isNotFound());
  add(json, "failed", config.failed());
  json += ",\"reason\":" + jsonString(config.status.reason());
  json += ",\"file\":";
  json += config.done.layout == Layout::kOld && config.status.ok()
              ? replacedJson(config.done.replaced.file)
              : "null";
  json += "},\"files\":[";
  for (std::size_t k = 0; k < run.replaced.size(); ++k) {
    if (k > 0) json += ",";
    json += replacedJson(run.replaced[k]);
  }
  json += "],\"failure\":";
  if (const std::optional<wtr::Failure>& failure = run.failure()) {
    json += "{\"message\":" +
            jsonString(wtr::messages::failed(*failure, run.names)) +
            ",\"file\":" + jsonString(run.names.of(failure->file)) +
            ",\"reason\":" + jsonString(failure->status.reason());
    add(json, "notFound", failure->status.isNotFound());
    add(json, "convertedAlready", run.newFilesInstead);
    json += "}";
  } else {
    json += "null";
  }
  json += ",\"notes\":[";
  if (!run.failure()) {
    const std::vector<std::string> notes = wtr::leftBehindNotes(
        run.stockFile.left, run.names, wtr::NoteGrouping::kByKind);
    for (std::size_t k = 0; k < notes.size(); ++k) {
      if (k > 0) json += ",";
      json += jsonString(notes[k]);
    }
  }
  return json + "]}";
}

}  // namespace

extern "C" {

// A buffer of at least `size` bytes for the arguments of the next call.
WTR_WEB_EXPORT(wtr_buffer) char* wtrBuffer(std::int32_t size) {
  argumentBuffer().resize(static_cast<std::size_t>(size < 0 ? 0 : size));
  return argumentBuffer().data();
}

WTR_WEB_EXPORT(wtr_convert) std::int32_t wtrConvert(std::int32_t size) {
  const auto files = wtr::newSystemFileSystem();
  const auto out = wtr::newStandardOutput();
  const auto errors = wtr::newStandardError();
  return wtr::runConversion(takeArguments(size), *files, *out, *errors,
                            [](const wtr::ConversionRun& run) {
                              const std::string json = runJson(run);
                              wtrPrint(3, json.data(),
                                       static_cast<std::int32_t>(json.size()));
                            });
}

WTR_WEB_EXPORT(wtr_dump) std::int32_t wtrDump(std::int32_t size) {
  const auto files = wtr::newSystemFileSystem();
  const auto out = wtr::newStandardOutput();
  const auto errors = wtr::newStandardError();
  return wtr::runDump(takeArguments(size), *files, *out, *errors);
}

// The arguments: the local time as "YYYY MM DD hh mm ss", then for each
// file its name, its size in decimal and its bytes.
WTR_WEB_EXPORT(wtr_zip) std::int32_t wtrZip(std::int32_t size) {
  const std::string_view all =
      std::string_view(argumentBuffer())
          .substr(0, static_cast<std::size_t>(size < 0 ? 0 : size));
  std::size_t at = 0;
  const auto text = [&]() {
    const std::size_t end = std::min(all.find('\0', at), all.size());
    const std::string_view found = all.substr(at, end - at);
    at = std::min(end + 1, all.size());
    return found;
  };
  wtr::ZipTime time;
  if (std::sscanf(std::string(text()).c_str(), "%d %d %d %d %d %d", &time.year,
                  &time.month, &time.day, &time.hour, &time.minute,
                  &time.second) != 6) {
    return 1;
  }
  std::vector<wtr::ZipEntry> entries;
  while (at < all.size()) {
    const std::string_view name = text();
    const std::size_t bytes =
        std::strtoul(std::string(text()).c_str(), nullptr, 10);
    if (bytes > all.size() - at) return 1;
    entries.push_back(
        {name,
         wtr::ConstBytes(reinterpret_cast<const std::uint8_t*>(all.data() + at),
                         bytes)});
    at = std::min(at + bytes + 1, all.size());
  }
  const std::vector<std::uint8_t> zip = wtr::storedZip(entries, time);
  wtrPrint(3, reinterpret_cast<const char*>(zip.data()),
           static_cast<std::int32_t>(zip.size()));
  return 0;
}

// Removes the temporary files of runs cut short whose contents are a whole
// new file of the converter; a file cut short while it was written stays.
// Returns the number of those that could not be removed.
WTR_WEB_EXPORT(wtr_remove_temporaries) std::int32_t wtrRemoveTemporaries() {
  const auto files = wtr::newSystemFileSystem();
  wtr::FolderSurvey survey;
  if (!wtr::surveyFolder(*files, "", survey).ok()) return 1;
  std::int32_t failed = 0;
  for (const wtr::LeftTemporary& temporary : survey.temporaries) {
    if (temporary.holds && !files->remove(temporary.name).ok()) ++failed;
  }
  return failed;
}

WTR_WEB_EXPORT(wtr_survey) std::int32_t wtrSurvey() {
  const auto files = wtr::newSystemFileSystem();
  wtr::FolderSurvey survey;
  const wtr::Status status = wtr::surveyFolder(*files, "", survey);
  std::string json = "{\"ok\":";
  json += status.ok() ? "true" : "false";
  json += ",\"problem\":" + jsonString(status.reason());
  json += ",\"config\":";
  json += survey.hasConfig ? jsonString(layoutName(survey.configLayout))
                           : "\"absent\"";
  json += ",\"stockFiles\":[";
  bool first = true;
  for (const wtr::SurveyedStockFile& found : survey.stockFiles) {
    if (!first) json += ",";
    first = false;
    json += "{\"base\":" + jsonString(found.base);
    add(json, "old", found.hasOldFiles);
    add(json, "converted", found.hasNewFiles);
    add(json, "nameTooLong", found.nameTooLong);
    add(json, "incomplete", found.incomplete);
    json += ",\"missing\":" + jsonStrings(found.missing);
    json += ",\"stocks\":" + std::to_string(found.stocks);
    json += ",\"dates\":" + std::to_string(found.dates);
    json += ",\"problem\":" + jsonString(found.unreadable.reason());
    json += ",\"damage\":" + jsonStrings(found.damage) + "}";
  }
  json += "],\"otherFiles\":" + jsonStrings(survey.otherFiles);
  json += ",\"backups\":[";
  first = true;
  for (const wtr::SurveyedBackup& backup : survey.backups) {
    if (!first) json += ",";
    first = false;
    json += "{\"name\":" + jsonString(backup.name) +
            ",\"of\":" + jsonString(backup.of) + "}";
  }
  json += "],\"temporaries\":[";
  first = true;
  for (const wtr::LeftTemporary& temporary : survey.temporaries) {
    if (!first) json += ",";
    first = false;
    json += "{\"name\":" + jsonString(temporary.name) +
            ",\"holds\":" + jsonString(kindName(temporary.holds)) + "}";
  }
  json += "]}";
  wtrPrint(3, json.data(), static_cast<std::int32_t>(json.size()));
  return status.ok() ? 0 : 1;
}
}
