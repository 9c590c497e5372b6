// The module of the page wtr3to35.html: the converter and wtrdump, run on
// the folder the page was given (platform/web/), with their standard output
// and standard error shown in the page.
//
// The page puts the arguments into the buffer that wtr_buffer gives, one
// after the other, each followed by a 0 byte, and calls wtr_convert or
// wtr_dump with their total size; each returns the program's exit status.
// wtr_survey answers on stream 3 what the folder holds, as JSON.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "driver/conversion.h"
#include "dump/dump_command.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/web/web_imports.h"
#include "web/folder_survey.h"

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
  return wtr::runConversion(takeArguments(size), *files, *out, *errors);
}

WTR_WEB_EXPORT(wtr_dump) std::int32_t wtrDump(std::int32_t size) {
  const auto files = wtr::newSystemFileSystem();
  const auto out = wtr::newStandardOutput();
  const auto errors = wtr::newStandardError();
  return wtr::runDump(takeArguments(size), *files, *out, *errors);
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
    json += ",\"old\":";
    json += found.hasOldFiles ? "true" : "false";
    json += ",\"converted\":";
    json += found.hasNewFiles ? "true" : "false";
    json += ",\"stocks\":" + std::to_string(found.stocks);
    json += ",\"dates\":" + std::to_string(found.dates);
    json += ",\"problem\":" + jsonString(found.unreadable.reason());
    json += ",\"damage\":[";
    for (std::size_t k = 0; k < found.damage.size(); ++k) {
      if (k > 0) json += ",";
      json += jsonString(found.damage[k]);
    }
    json += "]}";
  }
  json += "]}";
  wtrPrint(3, json.data(), static_cast<std::int32_t>(json.size()));
  return status.ok() ? 0 : 1;
}
}
