// The built converter and wtrdump on Windows, run as a person runs them
// from cmd.exe: a folder and a base name with umlauts on the command line,
// output redirected into a file, and files that the user protected or that
// another program holds open.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/conversion.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "support/conversion_runner.h"
#include "support/dump_runner.h"
#include "support/files.h"
#include "support/program_runner.h"
#include "support/windows/windows_files.h"

namespace wtr {
namespace {

using testing::ByteVector;
using testing::kBanner;
using testing::TempDir;

using testing::wide;

const std::vector<std::string> kSampleNames = {"Nordbank",
                                               "S\xC3\xBC"
                                               "dchemie",
                                               "Rheinstahl",
                                               "M\xC3\xBChlenbau AG",
                                               "Alpenkraft",
                                               "Hafenwerft",
                                               "Waldglas",
                                               "B\xC3\xA4rensee Bank"};

const std::vector<std::string> kOutputs = {"BEISPIEL.AKT", "BEISPIEL.DPT",
                                           "BEISPIEL.NDX", "WTR.CFG"};

// What a run over the sample prints, with `configLine` for its
// configuration step.
std::string sampleText(const std::string& configLine) {
  return kBanner + configLine +
         testing::successText("BEISPIEL", kSampleNames)
             .substr(std::strlen(kBanner));
}

const std::string kConfigConverted =
    "\nKonfigurationsfile WTR.CFG konvertieren fertig\n";
const std::string kConfigFailed =
    "\nKonfigurationsfile WTR.CFG konvertieren fehlgeschlagen\n";

// What a run over the sample prints when WTR.CFG could not be converted:
// it ends with warnings.
std::string configFailedText() {
  const std::string text = sampleText(kConfigFailed);
  const std::string succeeded = "\nWTR3TO35 erfolgreich beendet.\n";
  return text.substr(0, text.size() - succeeded.size()) +
         testing::texts::kSucceededWithWarnings;
}

testing::ProgramRun convert(const TempDir& dir, const std::string& argument) {
  return testing::runProgram(WTR3TO35_PATH, {argument}, dir.path());
}

// The names in `folder` that a run leaves behind by mistake.
std::vector<std::string> leftOver(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : testing::listFolder(folder)) {
    if (name.find(".tmp") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(WindowsRun, ConvertsTheSampleWithCrLfLinesInTheRedirectedOutput) {
  TempDir dir;
  testing::copySample(dir.path());
  TempDir reference;
  testing::convertSample(reference.path());

  const testing::ProgramRun run = convert(dir, "beispiel");

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, testing::inFileLineEnds(sampleText(kConfigConverted)));
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  for (const std::string& name : kOutputs) {
    EXPECT_EQ(testing::readFile(dir / name),
              testing::readFile(reference / name))
        << name;
  }
  const testing::ProgramRun verify =
      testing::runProgram(WTRDUMP_PATH, {"verify", "beispiel"}, dir.path());
  EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
}

TEST(WindowsRun, TakesAFolderAndABaseNameWithUmlautsFromTheCommandLine) {
  // "Börse Düsseldorf\müller": the folder stays as typed, the name becomes
  // "MüLLER" (only a to z are upper-cased), and Windows finds the files
  // MÜLLER.IDX and MÜLLER.WTR under it, as it matches names up to case.
  const std::string folder = "B\xC3\xB6rse D\xC3\xBCsseldorf";
  const std::string argument = folder + "\\m\xC3\xBCller";
  const std::string base = folder + "\\M\xC3\xBCLLER";
  const auto prepare = [&](const TempDir& dir) {
    ASSERT_TRUE(std::filesystem::create_directory(wide(dir / folder)));
    for (const char* extension : {".IDX", ".WTR"}) {
      testing::writeFile(
          dir / folder + "/M\xC3\x9CLLER" + extension,
          testing::readFile(testing::sourcePath("sample/BEISPIEL") +
                            extension));
    }
  };
  TempDir dir;
  prepare(dir);
  TempDir reference;
  prepare(reference);
  const auto referenceFiles = newSystemFileSystem(reference.path());
  StringConsole referenceConsole;
  StringConsole referenceErrors;
  ASSERT_EQ(runConversion({argument}, *referenceFiles, referenceConsole,
                          referenceErrors),
            0)
      << referenceConsole.text();

  const testing::ProgramRun run = convert(dir, argument);

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, testing::inFileLineEnds(referenceConsole.text()));
  EXPECT_NE(run.out.find("\r\nAktiendatei " + base + ".IDX (V 3.xx) wird zu " +
                         base + ".NDX (V 3.50a)\r\n"),
            std::string::npos)
      << run.out;
  // The new index holds the base name, in UTF-8, as on every system.
  for (const char* extension : {".AKT", ".DPT", ".NDX"}) {
    EXPECT_EQ(testing::readFile(dir / base + extension),
              testing::readFile(reference / base + extension))
        << extension;
  }
  const testing::ProgramRun verify =
      testing::runProgram(WTRDUMP_PATH, {"verify", argument}, dir.path());
  EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
  // After the notes on what the conversion's rules leave behind.
  EXPECT_NE(verify.out.find("\nGepr\xC3\xBC"
                            "ft: 8 Aktien"),
            std::string::npos)
      << verify.out;
}

// A file that the user protected or that another program holds.
struct Obstacle {
  const char* what;
  // Sets the obstacle up in the folder; what it returns lives through the
  // run.
  std::function<std::shared_ptr<void>(const TempDir&)> set;
  int status;
  std::string out;
  // The files that must keep the bytes they had before the run.
  std::vector<std::string> kept;
};

using testing::setReadOnly;

// Opens `path` as another program would, sharing it only as `share` says.
std::shared_ptr<void> hold(const std::string& path, DWORD share) {
  const HANDLE handle =
      ::CreateFileW(wide(path).c_str(), GENERIC_READ, share, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(handle, INVALID_HANDLE_VALUE);
  return std::shared_ptr<void>(handle, [](HANDLE h) {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  });
}

TEST(WindowsRun, LeavesProtectedAndHeldFilesAsTheyAre) {
  const std::string savingFailed =
      sampleText(kConfigConverted)
          .substr(0, sampleText(kConfigConverted).find("\nSpeichern") +
                         std::strlen("\nSpeichern")) +
      "Fehler: Kann BEISPIEL.NDX nicht speichern\nProgramm abgebrochen.\n";
  const std::vector<Obstacle> obstacles = {
      {"a read-only WTR.CFG",
       [](const TempDir& dir) {
         setReadOnly(dir / "WTR.CFG");
         return std::shared_ptr<void>();
       },
       2,
       configFailedText(),
       {"WTR.CFG"}},
      {"a WTR.CFG that another program reads and may not see deleted",
       [](const TempDir& dir) {
         return hold(dir / "WTR.CFG", FILE_SHARE_READ | FILE_SHARE_WRITE);
       },
       2,
       configFailedText(),
       {"WTR.CFG"}},
      {"a read-only BEISPIEL.NDX",
       [](const TempDir& dir) {
         setReadOnly(dir / "BEISPIEL.NDX");
         return std::shared_ptr<void>();
       },
       1,
       savingFailed,
       {"BEISPIEL.NDX"}},
      {"a BEISPIEL.NDX that another program reads",
       [](const TempDir& dir) {
         return hold(dir / "BEISPIEL.NDX", FILE_SHARE_READ);
       },
       1,
       savingFailed,
       {"BEISPIEL.NDX"}},
  };
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.what);
    TempDir dir;
    testing::copySample(dir.path());
    testing::writeFile(dir / "BEISPIEL.NDX", ByteVector(3596, 0x55));
    std::map<std::string, ByteVector> before;
    for (const std::string& name : testing::listFolder(dir.path())) {
      before[name] = testing::readFile(dir / name);
    }
    {
      const std::shared_ptr<void> kept = obstacle.set(dir);
      const testing::ProgramRun run = convert(dir, "beispiel");
      EXPECT_EQ(run.status, obstacle.status);
      EXPECT_EQ(run.out, testing::inFileLineEnds(obstacle.out));
    }
    for (const std::string& name : obstacle.kept) {
      EXPECT_EQ(testing::readFile(dir / name), before[name]) << name;
    }
    for (const char* name : {"BEISPIEL.IDX", "BEISPIEL.WTR"}) {
      EXPECT_EQ(testing::readFile(dir / name), before[name]) << name;
    }
    if (obstacle.status == 1) {
      // The stock file's files are all or nothing: none is new, none is
      // kept as a backup; only WTR.CFG, converted first, has its backup.
      std::vector<std::string> names = {"WTR.CFG.BAK"};
      for (const auto& [name, bytes] : before) names.push_back(name);
      std::sort(names.begin(), names.end());
      EXPECT_EQ(testing::listFolder(dir.path()), names);
    }
    EXPECT_EQ(leftOver(dir.path()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace wtr
