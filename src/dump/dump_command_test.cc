// The command line of wtrdump: wrong ones, --help and --version, and whole
// runs of the built program with its exit status and its two output streams.

#include "dump/dump_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_runner.h"
#include "support/failing_console.h"
#include "support/files.h"
#include "support/program_runner.h"
#include "support/system.h"

namespace wtr {
namespace {

using testing::dumpIn;
using testing::TempDir;

TEST(DumpCommand, FailsWhenItsOutputCannotBeWritten) {
  // What every command writes is its product: lost output is a failure with
  // status 1 and the reason, whatever the command found.
  TempDir dir;
  // The commands need real converted files; without them they would fail before printing and the
  // lost output would not be what is tested.
  testing::convertSample(dir.path());
  const auto disk = newSystemFileSystem(dir.path());
  const std::vector<std::vector<std::string>> commands = {
      {"show", "BEISPIEL.NDX"},
      {"csv", "beispiel"},
      {"verify", "beispiel"},
      {"chart", "beispiel"},
      {"report", "beispiel"},
      {"report", "--old", "beispiel"},
      {"--help"},
      {"--version"},
  };
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // Both consoles are new for each command, so a failure or a message from one run cannot carry
    // over to the next.
    testing::FailingConsole out;
    StringConsole err;
    EXPECT_EQ(runDump(args, *disk, out, err), 1);
    // The comparison is exact: the reason for the lost output must be the only message, which also
    // means that the sample itself gives no warnings or damage lines.
    EXPECT_EQ(err.text(),
              "wtrdump: " + std::string(testing::kConsoleFull) + "\n");
  }
  // A command line that is refused writes nothing on standard output.
  testing::FailingConsole out;
  StringConsole err;
  // Status 2 survives here because nothing was printed and the flush has nothing to lose. If a
  // refusal wrote to standard output, the result would be 1.
  EXPECT_EQ(runDump({"csv"}, *disk, out, err), 2);
}

TEST(DumpCommand, RefusesAWrongCommandLineWithStatus2) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Shared by the five cases with a separator that is too long, empty, a quote or a line break.
  const std::string sep =
      "--sep braucht ein einzelnes Zeichen außer Anführungszeichen und "
      "Zeilenende.";
  // None of the named files is created, so each refusal has to come from the command line alone.
  // SHOW checks that commands are case-sensitive. In the case with --sep at the end, A must stand
  // before it, since otherwise A would be taken as the separator.
  const std::vector<Case> cases = {
      {{}, "Befehl fehlt."},
      {{"zeige", "A.IDX"}, "unbekannter Befehl zeige."},
      {{"SHOW", "A.IDX"}, "unbekannter Befehl SHOW."},
      {{"show"}, "show braucht eine Datei."},
      {{"show", "-a", "A.IDX"}, "unbekannte Option -a."},
      {{"csv"}, "csv braucht eine BASIS."},
      {{"csv", "--decimal-comma"}, "csv braucht eine BASIS."},
      {{"csv", "A", "B"}, "csv nimmt nur eine BASIS."},
      {{"csv", "A", "--sep"}, "--sep braucht ein Zeichen."},
      {{"csv", "--sep", ";;", "A"}, sep},
      {{"csv", "--sep", "", "A"}, sep},
      {{"csv", "--sep=", "A"}, sep},
      {{"csv", "--sep", "\"", "A"}, sep},
      {{"csv", "--sep", "\n", "A"}, sep},
      {{"csv", "--komma", "A"}, "unbekannte Option --komma."},
      {{"verify"}, "verify braucht genau eine BASIS."},
      {{"verify", "A", "B"}, "verify braucht genau eine BASIS."},
      {{"verify", "-q"}, "verify braucht genau eine BASIS."},
      {{"--version", "A"}, "--version nimmt nichts."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    TempDir dir;
    const auto outcome = dumpIn(dir.path(), c.args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // Compared as a whole, so a refusal prints one message and the pointer to the help, and
    // nothing more.
    EXPECT_EQ(outcome.err,
              "wtrdump: " + c.message + "\nHilfe: wtrdump --help\n");
  }
}

TEST(DumpCommand, ShowsItsHelpAndVersion) {
  TempDir dir;
  const auto help = dumpIn(dir.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // The line breaks around each usage text make it match a complete line of the help, not just a
  // part of one.
  for (const char* usage :
       {"\n  wtrdump show DATEI...\n",
        "\n  wtrdump csv [--excel | --sep Z | --decimal-comma] BASIS\n",
        "\n  wtrdump verify BASIS\n", "\n  wtrdump --help | --version\n"}) {
    EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
  }
  // --help wins wherever it stands.
  EXPECT_EQ(dumpIn(dir.path(), {"csv", "--help"}).out, help.out);

  const auto version = dumpIn(dir.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "wtrdump für WTR Version 3.50a\n");
  EXPECT_EQ(version.err, "");
}

// Runs the built wtrdump in `folder` with the arguments `args`.
testing::ProgramRun runProgram(const TempDir& folder,
                               const std::vector<std::string>& args) {
  return testing::runProgram(WTRDUMP_PATH, args, folder.path());
}

TEST(DumpCommand, RunsAsAProgramWithItsExitStatusAndTwoStreams) {
  // GTEST_SKIP returns from the test, so none of the runs below is attempted.
  if (!testing::canStartPrograms()) {
    GTEST_SKIP() << "starts wtrdump, and a program under "
                 << testing::systemName() << " cannot start another";
  }
  TempDir dir;
  testing::convertSample(dir.path());

  const testing::ProgramRun verify = runProgram(dir, {"verify", "beispiel"});
  EXPECT_EQ(verify.status, 0);
  EXPECT_NE(verify.out.find("\nGeprüft: 8 Aktien"), std::string::npos)
      << verify.out;
  EXPECT_EQ(verify.err, "");

  const testing::ProgramRun csv =
      runProgram(dir, {"csv", "--sep", ";", "--decimal-comma", "beispiel"});
  EXPECT_EQ(csv.status, 0);
  // The heading has ten names, and the first line has ten cells: five prices and five empty ones,
  // for Rheinstahl, Alpenkraft, Waldglas, Favoriten and Energie. The decimal commas need no quotes
  // because the separator is a semicolon.
  EXPECT_TRUE(csv.out.starts_with(
      "Datum;Nordbank;Südchemie;Rheinstahl;Mühlenbau AG;Alpenkraft;"
      "Hafenwerft;Waldglas;Bärensee Bank;Favoriten;Energie\r\n"
      "1995-01-02;122,14;84,57;;54,64;;18,82;;232,92;;\r\n"))
      << csv.out;

  // The file that does not exist comes first on purpose: the other must still be shown, its
  // listing must start without an empty line, and the status must stay 1 despite the later
  // success.
  const testing::ProgramRun missing =
      runProgram(dir, {"show", "FEHLT.DPT", "BEISPIEL.DPT"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.out.starts_with("BEISPIEL.DPT: Depotdatei, 700 Bytes"));
  EXPECT_EQ(missing.err,
            testing::inFileLineEnds("Fehler: Kann FEHLT.DPT nicht lesen.\n"));

  // Checks that 2 reaches the caller of the program as a status distinct from the 1 above.
  const testing::ProgramRun wrong = runProgram(dir, {"zeige"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err,
            testing::inFileLineEnds("wtrdump: unbekannter Befehl "
                                    "zeige.\nHilfe: wtrdump --help\n"));
}

}  // namespace
}  // namespace wtr
