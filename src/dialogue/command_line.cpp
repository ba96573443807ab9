// The options of rectify and its help text.

#include "dialogue/command_line.h"

#include <cstddef>
#include <string>
#include <utility>

#include "dialogue/target_option.h"
#include "dialogue/texts.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

constexpr std::string_view kSolverOption = "--solver";
constexpr std::string_view kEncodingOption = "--encoding";

constexpr std::string_view kTargetOption = "--spec";

constexpr std::string_view kUsage =
    "usage: rectify [--solver=search|newton] [--encoding=utf-8|cp866] [--spec NAME=VALUE]... | --help | --version\n";

CommandLine WrongWith(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::UsageError;
  line.error = std::move(error);
  return line;
}

CommandLine Wrong(const Text& text, std::initializer_list<std::string_view> values) {
  return WrongWith(SayBoth(text, values));
}

// The option's name: up to its '=', or the whole argument.
std::string_view OptionName(std::string_view argument) { return argument.substr(0, argument.find('=')); }

// The values of the options that take one, and what each chooses.
template <typename Choice>
using OptionValue = std::pair<std::string_view, Choice>;
constexpr OptionValue<SolverChoice> kSolverValues[] = {{"search", SolverChoice::Search},
                                                       {"newton", SolverChoice::DampedNewton}};
constexpr OptionValue<ConsoleEncoding> kEncodingValues[] = {{"utf-8", ConsoleEncoding::Utf8},
                                                            {"cp866", ConsoleEncoding::Cp866}};

// Sets `into` to what the value chooses; false when it is none of them.
template <typename Choice, std::size_t N>
bool TakeValue(std::string_view value, const OptionValue<Choice> (&values)[N], Choice& into) {
  for (const auto& [text, choice] : values) {
    if (value == text) {
      into = choice;
      return true;
    }
  }
  return false;
}

// The encoding an --encoding= anywhere on the command line asks for (the
// first that names one), so that the refusal of a line that holds it is
// written in it; code page 866 without one.
ConsoleEncoding EncodingAsked(const std::vector<std::string_view>& arguments) {
  ConsoleEncoding encoding = ConsoleEncoding::Cp866;
  for (const std::string_view argument : arguments) {
    if (OptionName(argument) != kEncodingOption || argument.size() <= kEncodingOption.size()) continue;
    if (TakeValue(argument.substr(kEncodingOption.size() + 1), kEncodingValues, encoding)) break;
  }
  return encoding;
}

CommandLine Parse(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  bool solverGiven = false;
  bool encodingGiven = false;
  int alone = 0;  // --help and --version seen
  std::string_view aloneName;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string_view argument = arguments[k];
    const std::string_view name = OptionName(argument);
    if (name == kTargetOption) {
      // --spec NAME=VALUE, or --spec=NAME=VALUE.
      const bool joined = argument.size() > name.size();
      if (!joined && k + 1 == arguments.size()) return Wrong(texts::kUnknownOption, {argument});
      const std::string_view text = joined ? argument.substr(name.size() + 1) : arguments[++k];
      Target target;
      std::string error;
      if (!ParseTarget(text, target, error)) return WrongWith(error);
      line.options.targets.push_back(target);
      if (std::string set = TargetSetError(line.options.targets); !set.empty()) {
        return WrongWith(set);
      }
      continue;
    }
    if (argument == "--help" || argument == "--version") {
      if (alone > 0 && argument == aloneName) return Wrong(texts::kRepeatedOption, {argument});
      ++alone;
      aloneName = argument;
      line.action = argument == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
      continue;
    }
    const bool solver = name == kSolverOption;
    if ((solver || name == kEncodingOption) && argument.size() > name.size()) {
      bool& given = solver ? solverGiven : encodingGiven;
      if (given) return Wrong(texts::kRepeatedOption, {name});
      given = true;
      const std::string_view value = argument.substr(name.size() + 1);
      const bool known = solver ? TakeValue(value, kSolverValues, line.options.solver)
                                : TakeValue(value, kEncodingValues, line.options.redirectedEncoding);
      if (!known) return Wrong(texts::kUnknownOptionValue, {value, name});
      continue;
    }
    return Wrong(texts::kUnknownOption, {argument});
  }
  if (alone > 0 && arguments.size() > 1) return Wrong(texts::kOptionStandsAlone, {aloneName});
  if (!line.options.targets.empty() && line.options.solver != SolverChoice::DampedNewton) {
    return Wrong(texts::kTargetNeedsNewton, {});
  }
  return line;
}

}  // namespace

std::string_view UsageLine() { return kUsage; }

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line = Parse(arguments);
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
      "          previous case file, report or results file is kept as .bak.\n"
      "\n"
      "options:\n"
      "  --solver=search  (the default) a conjugate-gradient search for a first\n"
      "                   approximation, then Newton's method; a slow search holds\n"
      "                   the convergence dialogue, which can save the point reached\n"
      "                   into the case file (a checkpoint) or change its constant.\n"
      "  --solver=newton  a damped Newton method from the initial profile, with\n"
      "                   bounded steps and restarts from the other profile: in\n"
      "                   most cases far faster, and it solves many columns the\n"
      "                   search does not (lean feeds of several components, say).\n"
      "                   No convergence dialogue is held and no checkpoint offered;\n"
      "                   the answer file needs no answers for them. Choose it first;\n"
      "                   when it reports that it does not converge, run without it.\n"
      "  --spec NAME=VALUE  with --solver=newton, at most twice: the heating-steam\n"
      "                   flow is found so that the solved column meets the\n"
      "                   target, and with a second one the distillate (the\n"
      "                   draw of the top stage) too; the typed values are the first\n"
      "                   estimates. On the case's own basis (mass or molar):\n"
      "                     reflux-ratio=R          L(T+1) / distillate\n"
      "                     condenser-load=Q        heat the dephlegmator removes, kW\n"
      "                     top-purity=comp.K:P     per cent of comp.K in the distillate\n"
      "                     bottom-purity=comp.K:P  ... in the bottoms\n"
      "                     top-recovery=comp.K:P   per cent of comp.K's feed leaving in\n"
      "                     bottom-recovery=comp.K:P  the distillate, or in the bottoms\n"
      "                   A target the column cannot meet stops the run with\n"
      "                   its best value and the flows there (status 1).\n"
      "  --encoding=cp866 (the default) standard output and standard error, where\n"
      "                   they do not go to a terminal, in code page 866; a terminal\n"
      "                   always gets UTF-8.\n"
      "  --encoding=utf-8 the same in UTF-8, so that rectify --encoding=utf-8 < FILE\n"
      "                   | tee LOG is readable. Trayex.txt stays code page 866.\n"
      "\n"
      "exit status: 0 the report was written; 1 a stop with one of the program's\n"
      "messages; 2 the answers ran out; 64 a wrong command line; 65 an answer of a\n"
      "file or a pipe outside what its question admits; 100, 101, 102 a file that\n"
      "cannot be read, written or opened; 106 an answer that is not a well-formed\n"
      "number, or a line longer than 4096 bytes. At a terminal such answers are\n"
      "asked again.\n"
      "\n"
      "rectify рассчитывает установившийся режим ректификационной колонны. Файлы\n"
      "параметров, варианта и отчета находятся в текущем каталоге.\n"
      "\n"
      "README: ";
  help += readmePath.empty() ? std::string_view("README.md of the source folder") : readmePath;
  help += "\n";
  return help;
}

}  // namespace rectify
