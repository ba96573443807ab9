// The options of rectify: in any order, each at most once, --help and
// --version alone, anything else a usage error that names what is wrong.

#include "dialogue/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rectify {
namespace {

using Action = CommandLine::Action;

// The rows run through ParseCommandLine one after another. Accepted rows check the action and both
// options, while refused rows check only the message, so their solver and encoding are left as {}
// and are not compared.
TEST(CommandLineOptions, AreReadInAnyOrderAndRefusedWithTheReason) {
  constexpr ConsoleEncoding kCp866 = ConsoleEncoding::Cp866;
  constexpr ConsoleEncoding kUtf8 = ConsoleEncoding::Utf8;
  struct Row {
    // The views point at string literals, which live as long as the program, so a row owns none of
    // its argument text.
    std::vector<std::string_view> arguments;
    Action action;
    SolveMethod solver;
    ConsoleEncoding encoding;
    std::string error;  // the English half of the usage error
  };
  // An empty command line stands for Run, Auto and code page 866, and an option not given keeps
  // that default. A value may follow "=" or come as the next argument, and a shortened name such
  // as --sol is read as --solver. Values are matched exactly: "Newton" is refused where "newton"
  // is accepted. A bare "--" is passed over, so the error of "--solver=newton -- x" names "x".
  const Row rows[] = {
      {{}, Action::Run, SolveMethod::Auto, kCp866, ""},
      {{"--solver=auto"}, Action::Run, SolveMethod::Auto, kCp866, ""},
      {{"--solver", "newton"}, Action::Run, SolveMethod::DampedNewton, kCp866, ""},
      {{"--encoding", "utf-8", "--solver", "search"}, Action::Run, SolveMethod::Search, kUtf8, ""},
      {{"--sol=newton"}, Action::Run, SolveMethod::DampedNewton, kCp866, ""},
      {{"--solver=newton"}, Action::Run, SolveMethod::DampedNewton, kCp866, ""},
      {{"--solver=search"}, Action::Run, SolveMethod::Search, kCp866, ""},
      {{"--encoding=utf-8"}, Action::Run, SolveMethod::Auto, kUtf8, ""},
      {{"--encoding=cp866", "--solver=newton"}, Action::Run, SolveMethod::DampedNewton, kCp866, ""},
      {{"--solver=newton", "--encoding=utf-8"}, Action::Run, SolveMethod::DampedNewton, kUtf8, ""},
      {{"--help"}, Action::Help, SolveMethod::Auto, kCp866, ""},
      {{"--version"}, Action::Version, SolveMethod::Auto, kCp866, ""},
      {{"--solver=newton", "--solver=search"}, Action::UsageError, {}, {}, "option --solver is given more than once"},
      {{"--solver=fast"}, Action::UsageError, {}, {}, "unknown value \"fast\" of option --solver"},
      {{"--solver=Newton"}, Action::UsageError, {}, {}, "unknown value \"Newton\" of option --solver"},
      {{"--solver"}, Action::UsageError, {}, {}, "option --solver needs a value"},
      {{"--solver", "newton", "x"}, Action::UsageError, {}, {}, "unknown option \"x\""},
      {{"--solver=newton", "--", "x"}, Action::UsageError, {}, {}, "unknown option \"x\""},
      {{"-s"}, Action::UsageError, {}, {}, "unknown option \"-s\""},
      {{"--encoding=utf8"}, Action::UsageError, {}, {}, "unknown value \"utf8\" of option --encoding"},
      {{"--encoding=utf-8", "--encoding=cp866"}, Action::UsageError, {}, {},
       "option --encoding is given more than once"},
      {{"--encoding"}, Action::UsageError, {}, {}, "option --encoding needs a value"},
      {{"--version", "x"}, Action::UsageError, {}, {}, "unknown option \"x\""},
      {{"--help", "--help"}, Action::UsageError, {}, {}, "option --help is given more than once"},
      {{"--help", "--solver=newton"}, Action::UsageError, {}, {}, "option --help takes no other option"},
      {{"--solver=newton", "--version"}, Action::UsageError, {}, {}, "option --version takes no other option"},
  };
  for (const Row& row : rows) {
    std::string joined;
    // The arguments are joined only for the trace. For {"--solver", "newton"} it reads "--solver
    // newton ", which tells a failing row from its neighbours, since all share the same EXPECT
    // lines.
    for (const auto a : row.arguments) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(row.arguments);
    EXPECT_EQ(line.action, row.action);
    if (row.action == Action::UsageError) {
      // The error holds two languages with " / " between them, and the part before the first
      // separator is compared with the row. Without a separator, find gives npos and substr
      // returns the whole string, so an English-only message would still pass here. The next line
      // is what catches that case.
      EXPECT_EQ(line.error.substr(0, line.error.find(" / ")), row.error);
      EXPECT_NE(line.error.find(" / "), std::string::npos) << "both languages";
    } else {
      // Help and Version rows come this way too, so they also check that the options still hold
      // Auto and code page 866.
      EXPECT_EQ(line.options.solver, row.solver);
      EXPECT_EQ(line.options.redirectedEncoding, row.encoding);
    }
  }
}

// --target NAME=VALUE (or --target=NAME=VALUE), at most two, with the default
// or the damped solver, not the search alone; what can be refused before the case is known is refused with
// the reason, naming the target (both, where two clash). --record FILE (or
// --record=FILE), once, with any other option.
TEST(CommandLineOptions, TargetsAndTheRecordAreReadAndRefusedWithTheReason) {
  // The last two members have defaults, so a refused row can stop after its error text and an
  // accepted row without --record can stop after its count.
  struct Row {
    std::vector<std::string_view> arguments;
    std::string error;  // the English half; empty: accepted
    // The number of targets the parse should keep, compared only for accepted rows.
    int count = 0;
    std::string record = {};  // the file of --record
  };
  // Two targets clash by quantity and component, not by name alone: top-purity of comp.1 with
  // top-purity of comp.3 is accepted, top-purity of comp.1 twice is refused, and so are the top
  // and bottom recovery of one component. Percentages exclude both ends, so 0 and 100 are refused,
  // while a reflux ratio may be 0 but not -1. --record takes the next argument whatever it looks
  // like: in "--record --solver=newton" the file is named "--solver=newton" and no solver is set.
  const Row rows[] = {
      {{"--solver=newton", "--target", "reflux-ratio=2.5"}, "", 1},
      {{"--target=top-purity=comp.1:85", "--solver=newton"}, "", 1},
      {{"--solver=newton", "--target", "reflux-ratio=3", "--target", "top-purity=comp.1:85"}, "", 2},
      {{"--solver=newton", "--target", "condenser-load=3000", "--target=bottom-recovery=comp.2:99.5"}, "", 2},
      {{"--solver=newton", "--target", "top-purity=comp.1:80", "--target", "top-purity=comp.3:1"}, "", 2},
      {{"--solver=newton", "--target", "top-strength=96", "--target", "bottom-strength=0.05"}, "", 2},
      {{"--target", "reflux-ratio=2.5"}, "", 1},
      {{"--solver=auto", "--target=reflux-ratio=2.5"}, "", 1},
      {{"--solver=search", "--target", "reflux-ratio=2.5"},
       "--target is solved by the damped method: not with --solver=search"},
      {{"--solver=newton", "--target"}, "option --target needs a value"},
      {{"--solver=newton", "--target", "boilup=2"},
       "unknown target \"boilup=2\" (reflux-ratio, condenser-load, top-purity, bottom-purity, top-recovery, "
       "bottom-recovery, top-strength, bottom-strength)"},
      {{"--solver=newton", "--target", "reflux-ratio"}, "the target \"reflux-ratio\" takes a number: NAME=VALUE"},
      {{"--solver=newton", "--target", "reflux-ratio=2,5"},
       "the target \"reflux-ratio=2,5\" takes a number: NAME=VALUE"},
      {{"--solver=newton", "--target", "top-purity=85"},
       "the target \"top-purity=85\" takes a component and per cent: NAME=comp.K:PERCENT, K 1 .. 4"},
      {{"--solver=newton", "--target", "top-purity=comp.5:85"},
       "the target \"top-purity=comp.5:85\" takes a component and per cent: NAME=comp.K:PERCENT, K 1 .. 4"},
      {{"--solver=newton", "--target", "top-purity=comp.1:100"},
       "the value of \"top-purity=comp.1:100\" must be above 0 and below 100 %"},
      {{"--solver=newton", "--target", "bottom-recovery=comp.2:0"},
       "the value of \"bottom-recovery=comp.2:0\" must be above 0 and below 100 %"},
      {{"--solver=newton", "--target", "top-strength=comp.1:96"},
       "the target \"top-strength=comp.1:96\" takes a number: NAME=VALUE"},
      {{"--solver=newton", "--target", "bottom-strength=100"},
       "the value of \"bottom-strength=100\" must be above 0 and below 100 % vol"},
      {{"--solver=newton", "--target", "top-strength=90", "--target", "top-strength=95"},
       "the targets \"top-strength=90\" and \"top-strength=95\" set the same quantity"},
      {{"--solver=newton", "--target", "reflux-ratio=-1"}, "the value of \"reflux-ratio=-1\" must be 0 or more"},
      {{"--solver=newton", "--target", "condenser-load=0"}, "the value of \"condenser-load=0\" must be above 0 kW"},
      {{"--solver=newton", "--target", "reflux-ratio=2", "--target", "reflux-ratio=3"},
       "the targets \"reflux-ratio=2\" and \"reflux-ratio=3\" set the same quantity"},
      {{"--solver=newton", "--target", "top-purity=comp.1:80", "--target", "top-purity=comp.1:85"},
       "the targets \"top-purity=comp.1:80\" and \"top-purity=comp.1:85\" set the same quantity"},
      {{"--solver=newton", "--target", "top-recovery=comp.1:80", "--target", "bottom-recovery=comp.1:10"},
       "the targets \"top-recovery=comp.1:80\" and \"bottom-recovery=comp.1:10\" set the top and the bottom "
       "recovery of one component, which cannot both be freed"},
      {{"--solver=newton", "--target", "reflux-ratio=2", "--target", "condenser-load=1", "--target", "top-purity=comp.1:9"},
       "at most two targets: \"top-purity=comp.1:9\" is a third"},
      {{"--record", "session.answers"}, "", 0, "session.answers"},
      {{"--solver=newton", "--record=/tmp/a b", "--target=reflux-ratio=2"}, "", 1, "/tmp/a b"},
      {{"--record", "--solver=newton"}, "", 0, "--solver=newton"},
      {{"--record"}, "option --record needs a value"},
      {{"--record="}, "unknown value \"\" of option --record"},
      {{"--record=a", "--record", "b"}, "option --record is given more than once"},
      {{"--help", "--record=a"}, "option --help takes no other option"},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const auto a : row.arguments) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(row.arguments);
    // An empty expected error marks an accepted row, so a refused row must spell out its message
    // or it would be checked as accepted.
    if (row.error.empty()) {
      // A fatal check, because the counts below mean nothing after a refusal. It leaves the whole
      // test, so later rows are not run, and it prints the parser's own reason.
      ASSERT_EQ(line.action, Action::Run) << line.error;
      // The cast keeps the comparison between unsigned values, as size() is unsigned and the row's
      // count is an int.
      EXPECT_EQ(line.options.targets.size(), static_cast<std::size_t>(row.count));
      EXPECT_EQ(line.options.recordPath, row.record);
    } else {
      EXPECT_EQ(line.action, Action::UsageError);
      // The message is cut at the separator as in the options test above, with the same need for
      // the check that follows.
      EXPECT_EQ(line.error.substr(0, line.error.find(" / ")), row.error);
      EXPECT_NE(line.error.find(" / "), std::string::npos) << "both languages";
    }
  }

  // The rows above only count targets, so this part looks inside them. It mixes the two spellings,
  // "--target X" and "--target=X", to show that they fill one list in the order given.
  const CommandLine two =
      ParseCommandLine({"--solver=newton", "--target", "reflux-ratio=3", "--target=top-purity=comp.2:0.5"});
  // This must stop the test on a wrong size, since the lines below index elements 0 and 1.
  ASSERT_EQ(two.options.targets.size(), 2u);
  // A reference into the vector held by two, valid as long as two lives and its targets are not
  // changed.
  const Target& purity = two.options.targets[1];
  EXPECT_EQ(two.options.targets[0].kind, TargetKind::RefluxRatio);
  EXPECT_EQ(two.options.targets[0].value, 3);
  EXPECT_EQ(purity.kind, TargetKind::TopPurity);
  EXPECT_EQ(purity.component, 2);
  // The value stays in per cent as typed, 0.5 and not 0.005. Exact equality works because 0.5 has
  // an exact binary form; a value such as 0.1 would depend on how the parser rounds.
  EXPECT_EQ(purity.value, 0.5L);
  // The text is the argument as typed without the option's name, which is also the form the clash
  // messages quote.
  EXPECT_EQ(purity.text, "top-purity=comp.2:0.5");
}

// --sweep NAME=FROM:TO:COUNT (or --sweep=...), once, read into the sweep
// with its text; what it cannot be is refused by the e2e tests.
TEST(CommandLineOptions, TheSweepIsReadWithItsValues) {
  struct Row {
    std::vector<std::string_view> arguments;
    std::string text;
    SweptQuantity quantity;
    // The number at the end of a numbered quantity: 2 for draw-2, 10 for feed-10, 1 for target-1.
    // Quantities without a number have 0.
    int index;
    // The range may run downwards, as 760 to 100 does, and the ends keep the order in which they
    // were typed.
    long double from, to;
    int count;
  };
  // The rows also cover the accepted number forms: 1e3 reads as 1000, .5 as 0.5, and signs are
  // allowed, as in -0 and +7. The smallest count shown is 2 and the largest 1000.
  const Row rows[] = {
      {{"--sweep", "steam-flow=4000:9000:50"}, "steam-flow=4000:9000:50", SweptQuantity::SteamFlow, 0, 4000, 9000, 50},
      {{"--sweep=draw-2=1e3:.5:2"}, "draw-2=1e3:.5:2", SweptQuantity::DrawFlow, 2, 1000, 0.5L, 2},
      {{"--solver=newton", "--sweep", "feed-10=-0:+7:1000"}, "feed-10=-0:+7:1000", SweptQuantity::FeedFlow, 10, 0, 7,
       1000},
      {{"--sweep", "column-pressure=760:100:3"}, "column-pressure=760:100:3", SweptQuantity::ColumnPressure, 0, 760,
       100, 3},
      {{"--sweep", "efficiency=1:0.5:6", "--efficiency=0.7"}, "efficiency=1:0.5:6", SweptQuantity::Efficiency, 0, 1,
       0.5L, 6},
      {{"--target", "top-strength=90", "--sweep", "target-1=90:95:6"}, "target-1=90:95:6", SweptQuantity::TargetValue, 1,
       90, 95, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const CommandLine line = ParseCommandLine(row.arguments);
    ASSERT_EQ(line.action, Action::Run) << line.error;
    // The sweep is dereferenced on the next line, so an absent one has to end the test here.
    ASSERT_TRUE(line.options.sweep);
    const Sweep& sweep = *line.options.sweep;
    EXPECT_EQ(sweep.text, row.text);
    EXPECT_EQ(sweep.quantity, row.quantity);
    EXPECT_EQ(sweep.index, row.index);
    // The ends are compared exactly, which suits these rows: whole numbers and 0.5 are held
    // without rounding. Since -0 equals 0, the sign of the "-0" in the feed-10 row is not checked.
    EXPECT_EQ(sweep.from, row.from);
    EXPECT_EQ(sweep.to, row.to);
    EXPECT_EQ(sweep.count, row.count);
  }
  // Without the option the sweep is absent, not a sweep with zero values, so a caller can test for
  // it before use.
  EXPECT_FALSE(ParseCommandLine({}).options.sweep);
}

// Only fragments are searched for, so the wording around them can change freely, but renaming an
// option or its value list means updating both lists here.
TEST(CommandLineOptions, TheUsageLineAndTheHelpNameEveryOption) {
  for (const char* option : {"--solver=auto|search|newton", "--encoding=utf-8|cp866", "--target NAME=VALUE",
                             "--record FILE", "--sweep NAME=FROM:TO:COUNT", "--help", "--version"}) {
    EXPECT_NE(UsageLine().find(option), std::string::npos) << option;
  }
  // The path is passed in by the caller and has to come back unchanged in the README line of the
  // help.
  const std::string help = HelpText("/opt/share/doc/rectify/README.md");
  // The blanks around 65 keep it from matching inside a longer number, and the line break after
  // README.md proves that nothing follows the path on its line.
  for (const char* part : {"--solver=auto", "--solver=search", "--solver=newton", "takes over", "convergence dialogue",
                           "--encoding=cp866",
                           "--encoding=utf-8", "Trayex.txt stays code page 866", " 65 ", "--record FILE",
                           "top-strength=P", "steam-flow=4000:9000:50", "Trayex.sweep.csv",
                           "README: /opt/share/doc/rectify/README.md\n"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // Run from its build folder, the program has no README installed beside it.
  EXPECT_TRUE(HelpText("").ends_with("README: README.md of the source folder\n"));
}

}  // namespace
}  // namespace rectify
