// The options of rectify and its help text.

#include "dialogue/command_line.h"

#include <getopt.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "dialogue/sweep_option.h"
#include "dialogue/target_option.h"
#include "dialogue/tray_option.h"
#include "dialogue/texts.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// The text ends with its own newline, so what prints it adds none. The option names and values are
// spelled out again here, in HelpText and in the options table of Parse; a new option has to be
// entered in all three.
constexpr std::string_view kUsage =
    "usage: rectify [--solver=auto|search|newton] [--encoding=utf-8|cp866] [--target NAME=VALUE]... [--record FILE] "
    "[--efficiency=E|FROM-TO:E,...] [--pressure-drop=D] [--sweep NAME=FROM:TO:COUNT] | --help | --version\n";

// Only action and error are set. The options stay at their defaults, so whatever was taken before
// the refusal is dropped, the encoding included; ParseCommandLine puts that one back.
CommandLine WrongWith(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::UsageError;
  line.error = std::move(error);
  return line;
}

// The values are only views, often into the local words of Parse. That is enough, because the
// message is built into an owned string before Parse returns.
CommandLine Wrong(const Text& text, std::initializer_list<std::string_view> values) {
  return WrongWith(SayBoth(text, values));
}

// The values of --encoding, and what each chooses.
struct EncodingValue {
  // A row added to kEncodingValues is accepted by TakeOption and by EncodingAsked alike, since
  // both look values up through EncodingNamed.
  std::string_view name;
  ConsoleEncoding encoding;
};
constexpr EncodingValue kEncodingValues[] = {{"utf-8", ConsoleEncoding::Utf8}, {"cp866", ConsoleEncoding::Cp866}};

// The match is exact: "utf-8" is found, while "UTF-8", "utf8" and an empty value give nullopt.
std::optional<ConsoleEncoding> EncodingNamed(std::string_view value) {
  for (const EncodingValue& entry : kEncodingValues) {
    if (entry.name == value) return entry.encoding;
  }
  return std::nullopt;
}

// The codes getopt_long returns for the options; --target may be given twice,
// the others once.
enum OptionCode : int { kSolver = 256, kEncoding, kTarget, kRecord, kEfficiency, kPressureDrop, kSweep, kHelp, kVersion };

// The name of an option as the user typed it, for the refusals.
std::string_view NameOf(int code) {
  // kVersion has no case of its own and falls to the last return, so a new code that gets no case
  // here would be reported as --version.
  switch (code) {
    case kSolver: return "--solver";
    case kEncoding: return "--encoding";
    case kTarget: return "--target";
    case kRecord: return "--record";
    case kEfficiency: return "--efficiency";
    case kPressureDrop: return "--pressure-drop";
    case kSweep: return "--sweep";
    case kHelp: return "--help";
    default: break;
  }
  return "--version";
}

// Takes one option's value into the line; the refusal's text otherwise.
std::optional<std::string> TakeOption(int code, std::string_view value, CommandLine& line) {
  // An empty result means the option was accepted; a string is the finished refusal, which Parse
  // hands on unchanged. A refused option may leave the line half filled, which does no harm
  // because Parse then returns a fresh one from WrongWith.
  RunOptions& o = line.options;
  switch (code) {
    case kSolver:
      if (const auto method = SolveMethodNamed(value)) {
        o.solver = *method;
        return std::nullopt;
      }
      return SayBoth(texts::kUnknownOptionValue, {value, NameOf(code)});
    case kEncoding:
      if (const auto encoding = EncodingNamed(value)) {
        o.redirectedEncoding = *encoding;
        return std::nullopt;
      }
      return SayBoth(texts::kUnknownOptionValue, {value, NameOf(code)});
    case kTarget: {
      Target target;
      std::string error;
      if (!ParseTarget(value, target, error)) return error;
      o.targets.push_back(target);
      // The new target is appended before the check, so that the set is judged as a whole: a
      // target that is fine by itself can still be refused because of those before it, as a third
      // one is.
      if (std::string set = TargetSetError(o.targets); !set.empty()) return set;
      return std::nullopt;
    }
    case kRecord:
      // An empty recordPath stands for no recording, so "--record=" has to be refused here;
      // otherwise the run would go on and silently record nothing.
      if (value.empty()) return SayBoth(texts::kUnknownOptionValue, {value, NameOf(code)});
      // The path is copied because value points into the words of Parse, which are gone once Parse
      // returns.
      o.recordPath = std::string(value);
      return std::nullopt;
    case kEfficiency:
      // --efficiency and --pressure-drop fill the same TrayDesign, each through its own helper,
      // and the helper's result is passed on as the refusal or its absence.
      return TakeEfficiency(value, o.trays);
    case kPressureDrop:
      return TakePressureDrop(value, o.trays);
    case kSweep:
      return TakeSweep(value, o.sweep);
    default:
      break;
  }
  // Only --help and --version get this far, as every other code has returned above. Their value is
  // the empty string Parse passes and is not looked at.
  line.action = code == kHelp ? CommandLine::Action::Help : CommandLine::Action::Version;
  return std::nullopt;
}

// The encoding an --encoding anywhere on the command line asks for (the
// first that names one, as getopt_long reads it: after = or as the next
// argument, its name abbreviated to "--en" at the least), so that the
// refusal of a line that holds it is written in it; code page 866 without one.
ConsoleEncoding EncodingAsked(const std::vector<std::string_view>& arguments) {
  // A separate scan is needed because Parse stops at the first word it refuses. On "--foo
  // --encoding=utf-8" it never reaches the encoding, yet the refusal of --foo should still come
  // out in UTF-8.
  constexpr std::string_view kName = "--encoding";
  constexpr std::size_t kShortest = 4;  // "--en": "--e" is --efficiency too
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string_view argument = arguments[k];
    const std::size_t equals = argument.find('=');
    // Without an equals sign find gives npos, and substr then takes the whole argument as the
    // name.
    const std::string_view name = argument.substr(0, equals);
    // The argument has to be a beginning of --encoding, not the reverse: "--enc" passes,
    // "--encodings" does not, and "--e" is too short.
    if (name.size() < kShortest || !kName.starts_with(name)) continue;
    const std::string_view value = equals != std::string_view::npos ? argument.substr(equals + 1)
                                   : k + 1 < arguments.size()      ? arguments[k + 1]
                                                                   : std::string_view{};
    // A value that names no encoding does not end the scan, so "--encoding=latin1
    // --encoding=utf-8" still gives UTF-8.
    if (const auto encoding = EncodingNamed(value)) return *encoding;
  }
  return ConsoleEncoding::Cp866;
}

// Read by getopt_long: an option that takes a value takes it as
// --name=value or as the next argument; a unique abbreviation of a name
// stands for it; anything that is not an option is refused.
CommandLine Parse(const std::vector<std::string_view>& arguments) {
  // getopt_long starts reading at index 1, so the first word stands in for the program's name.
  // Hence arguments[k] is words[k + 1].
  std::vector<std::string> words{"rectify"};
  // getopt_long wants writable, null-terminated strings, and a string_view promises neither, so
  // each argument is copied.
  for (const std::string_view argument : arguments) words.emplace_back(argument);
  std::vector<char*> argv;
  // The pointers are taken only after the last word is in place. Growing the vector later could
  // move the strings and leave argv pointing at freed memory.
  for (std::string& word : words) argv.push_back(word.data());
  // The closing null follows the convention for argv and is not counted in argc, which comes from
  // words.size().
  argv.push_back(nullptr);
  // With a null flag pointer getopt_long returns the code in the last column. The row of zeros
  // ends the table and must stay last.
  const option options[] = {
      {"solver", required_argument, nullptr, kSolver}, {"encoding", required_argument, nullptr, kEncoding},
      {"target", required_argument, nullptr, kTarget},     {"record", required_argument, nullptr, kRecord},
      {"efficiency", required_argument, nullptr, kEfficiency},
      {"pressure-drop", required_argument, nullptr, kPressureDrop},
      {"sweep", required_argument, nullptr, kSweep},
      {"help", no_argument, nullptr, kHelp},           {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  CommandLine line;
  // Indexed directly by option code, so kVersion must remain the highest: it is 264 here, which
  // makes 265 entries, those below 256 unused. An abbreviation returns the same code as the full
  // name, so "--solver=auto --sol=newton" counts as a repeat.
  int given[kVersion + 1] = {};
  int alone = 0;  // of --help and --version, the one given
  // Silences getopt_long's own message on standard error; the refusal texts of this program
  // replace it.
  opterr = 0;
  optind = 0;  // a fresh scan (GNU getopt)
  const int argc = static_cast<int>(words.size());
  // The leading "-" returns a word that is no option in its place, as code 1 with the word in
  // optarg, instead of moving it to the end. The ":" makes a missing value come back as ':' and
  // not as '?'. The option codes start at 256, so they cannot collide with these.
  for (int code; (code = getopt_long(argc, argv.data(), "-:", options, nullptr)) != -1;) {
    // optind has already moved past what was read. After "--solver newton" this word is therefore
    // the value and not the option, which is why accepted options are named through NameOf.
    const std::string_view word = argv[optind - 1];
    // '?' covers an unknown name, an ambiguous abbreviation such as "--e", and a value given to an
    // option that takes none, as in "--help=x".
    if (code == 1 || code == '?') return Wrong(texts::kUnknownOption, {code == 1 ? std::string_view(optarg) : word});
    if (code == ':') return Wrong(texts::kOptionNeedsValue, {word.substr(0, word.find('='))});
    // --target may come twice (TargetSetError refuses a third); the others once.
    if (code != kTarget && ++given[code] > 1) return Wrong(texts::kRepeatedOption, {NameOf(code)});
    if (code == kHelp || code == kVersion) alone = code;
    // optarg is null for --help and --version, and a string_view must not be built from a null
    // pointer.
    if (const auto refused = TakeOption(code, optarg != nullptr ? optarg : "", line)) return WrongWith(*refused);
  }
  // What follows a "--" is no option either.
  if (optind < argc) return Wrong(texts::kUnknownOption, {words[static_cast<std::size_t>(optind)]});
  // Tested after the loop, so the order does not matter: "--help --solver=auto" and "--solver=auto
  // --help" are both refused. The count is of words, so even "--help --" is too many.
  if (alone != 0 && arguments.size() > 1) return Wrong(texts::kOptionStandsAlone, {NameOf(alone)});
  // Rules between options wait until all are read, since --solver=search may come after the
  // --target it conflicts with.
  if (!line.options.targets.empty() && line.options.solver == SolveMethod::Search) {
    return Wrong(texts::kTargetNeedsDamped, {});
  }
  // The sweep needs the complete target list as well as the solver, because a sweep of target-K
  // may stand before the --target it refers to.
  if (const auto& sweep = line.options.sweep) {
    if (std::string refused = SweepWithOptionsError(*sweep, line.options.solver, line.options.targets); !refused.empty()) {
      return WrongWith(std::move(refused));
    }
  }
  return line;
}

}  // namespace

std::string_view UsageLine() { return kUsage; }

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line = Parse(arguments);
  // An accepted line already holds its encoding from TakeOption; only a refused one, which came
  // back with defaults, needs the second scan.
  if (line.action == CommandLine::Action::UsageError) line.options.redirectedEncoding = EncodingAsked(arguments);
  return line;
}

std::string HelpText(std::string_view readmePath) {
  std::string help =
      "usage: rectify [OPTION]          answer the dialogue in the current directory\n"
      "       rectify [OPTION] < FILE   replay the answers of FILE, one per line\n"
      "       rectify --help            show this text\n"
      "       rectify --version         show the version\n"
      "\n"
      "rectify computes the steady state of a multicomponent distillation column\n"
      "stage by stage. It works in the current directory:\n"
      "  reads   the interaction-parameter file of the chosen method, Wilson.dat,\n"
      "          NRTL.dat, UNIQUAC.dat or UNIFAC.dat (made with rectify-files);\n"
      "  reads and writes the case file named after method, units and heating\n"
      "          (for example WMrd.dat), when asked to save or load a case;\n"
      "  writes  the report Trayex.txt when asked to (else the report goes to the\n"
      "          screen) and, either way, the results table Trayex.csv, a row per\n"
      "          stage, and its summary Trayex.summary.csv, a row per quantity (CSV\n"
      "          files a spreadsheet or a script reads with its defaults); the\n"
      "          previous case file, report or results file is kept as .bak;\n"
      "          with --sweep, the table of the sweep Trayex.sweep.csv.\n"
      "\n"
      "options:\n"
      "  --solver=auto    (the default) the conjugate-gradient search for a first\n"
      "                   approximation, then Newton's method, with the search's\n"
      "                   progress and its convergence dialogue, which can save the\n"
      "                   point reached into the case file (a checkpoint) or change\n"
      "                   its constant; where they end without a physical column, or\n"
      "                   the search makes no progress for 40 iterations after its\n"
      "                   first dialogue, the damped Newton method takes over (one\n"
      "                   line says so and why). An answer file answers only the\n"
      "                   convergence dialogues the run holds.\n"
      "  --solver=search  the search and Newton's method alone, as above; a search\n"
      "                   that makes no progress for 200 iterations stops the run.\n"
      "  --solver=newton  the damped Newton method alone, from the initial profile,\n"
      "                   with bounded steps and restarts from the other profile; no\n"
      "                   convergence dialogue, so an answer file needs no answers\n"
      "                   for one.\n"
      "  An option that takes a value takes it after = or as the next argument.\n"
      "  --target NAME=VALUE  at most twice, not with --solver=search: the\n"
      "                   heating steam flow is found so that the solved column\n"
      "                   meets the target, and with a second one the distillate\n"
      "                   (the draw of the top stage) too, each step a solve by the\n"
      "                   damped method; the typed values are the first estimates.\n"
      "                   On the case's own basis (mass or molar):\n"
      "                     reflux-ratio=R          L(T+1) / distillate\n"
      "                     condenser-load=Q        heat the dephlegmator removes, kW\n"
      "                     top-purity=comp.K:P     per cent of comp.K in the distillate\n"
      "                     bottom-purity=comp.K:P  ... in the bottoms\n"
      "                     top-recovery=comp.K:P   per cent of comp.K's feed leaving in\n"
      "                     bottom-recovery=comp.K:P  the distillate, or in the bottoms\n"
      "                     top-strength=P          alcoholic strength of the distillate,\n"
      "                     bottom-strength=P       or of the bottoms, % vol at 20 °C\n"
      "                                             (ethanol and water in the mixture)\n"
      "                   A target the column cannot meet stops the run with\n"
      "                   its best value and the flows there (status 1).\n"
      "  --record FILE    writes the answers the run accepts into FILE, one a line,\n"
      "                   as the run goes (a refused answer is left out), so that\n"
      "                   rectify < FILE replays the session, mistakes and all;\n"
      "                   the previous FILE is kept as FILE.bak.\n"
      "  --efficiency=E   every tray 1 .. T has the Murphree vapour efficiency E,\n"
      "                   0 < E <= 1 (1 without the option: equilibrium stages);\n"
      "  --efficiency=FROM-TO:E,...  trays FROM to TO at E, ranges apart, the\n"
      "                   other trays at 1. The cube stays an equilibrium stage.\n"
      "  --pressure-drop=D  D mm Hg (0 or more) from one stage to the next below:\n"
      "                   the typed pressure is the dephlegmator's, stage j is at\n"
      "                   p + (T + 1 - j) D, each bubble point at its stage's own\n"
      "                   pressure. Neither option is saved in the case file; a\n"
      "                   loaded case takes them from the command line.\n"
      "  --sweep NAME=FROM:TO:COUNT  once, not with --solver=search: after the\n"
      "                   case is solved and reported, the column at COUNT values\n"
      "                   (2 .. 1000) of one quantity, evenly spaced from FROM to\n"
      "                   TO, each solved by the damped method from the column of\n"
      "                   the value before; in the case's units:\n"
      "                     steam-flow        heating steam, kg/hour\n"
      "                     draw-K, feed-K    the K-th draw or feed as the summary\n"
      "                                       numbers them, per hour\n"
      "                     column-pressure   mm Hg\n"
      "                     efficiency        of every tray\n"
      "                     target-K          the value of the K-th --target\n"
      "                   Writes Trayex.sweep.csv, a row per value (rectify-files\n"
      "                   plot draws it); a value not solved leaves its row empty\n"
      "                   and the run ends with status 1.\n"
      "                   Example: rectify --sweep steam-flow=4000:9000:50 < FILE\n"
      "  --encoding=cp866 (the default) standard output and standard error, where\n"
      "                   they do not go to a terminal, in code page 866; a terminal\n"
      "                   always gets UTF-8.\n"
      "  --encoding=utf-8 the same in UTF-8, so that rectify --encoding=utf-8 < FILE\n"
      "                   | tee LOG is readable. Trayex.txt stays code page 866.\n"
      "\n"
      "exit status: 0 the report was written; 1 a stop with one of the program's\n"
      "messages, or a value of the sweep not solved; 2 the answers ran out; 64 a\n"
      "wrong command line; 65 an answer of a file or a pipe outside what its\n"
      "question admits; 100, 101, 102 a file that cannot be read, written or\n"
      "opened; 106 an answer that is not a well-formed number, or a line longer\n"
      "than 4096 bytes. At a terminal such answers are asked again.\n"
      "\n"
      "rectify рассчитывает установившийся режим ректификационной колонны. Файлы\n"
      "параметров, варианта и отчета находятся в текущем каталоге.\n"
      "\n"
      "README: ";
  // The text so far ends in "README: " with no newline, so the path, or the fallback for an empty
  // one, completes that line.
  help += readmePath.empty() ? std::string_view("README.md of the source folder") : readmePath;
  help += "\n";
  return help;
}

}  // namespace rectify
