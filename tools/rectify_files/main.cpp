// rectify-files: the companion tool of rectify for its binary data files.
//   rectify-files build [--force] SOURCE.txt OUT.dat   a parameter file from its text source
//   rectify-files dump FILE.dat              a parameter file as a source, a case file by records
//   rectify-files plot Trayex.csv [-o OUT]   the profiles of the solved column as an SVG picture
//   rectify-files summary Trayex.csv         the case and its products as aligned text
//   rectify-files answers CASEFILE.dat       the answers that type a saved case
// Everything it prints is UTF-8 (sources and dumps are UTF-8 text files).

#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "case_answers.h"
#include "case_dump.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "parameter_source.h"
#include "platform/console.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"
#include "platform/stop.h"
#include "results_commands.h"
#include "texts.h"
#include "tool_io.h"

namespace rectify::files {

namespace fs = std::filesystem;

namespace {

// Returns kOrderlyStop with nothing written when the source is faulty or the output name does not
// fit the method; otherwise the result of WriteFileAtomically is the status. Only SourceError is
// caught here, so any other exception travels up towards main.
int Build(const std::string& sourcePath, const std::string& outPath, bool force) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(sourcePath, kLargestTextBytes, texts::kTextTooLarge);
  const std::string text(bytes.begin(), bytes.end());
  std::vector<Warning> warnings;
  ParameterSource source;
  auto place = [&](int line) { return sourcePath + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": "; };
  try {
    source = ParseSource(text, warnings);
  } catch (const SourceError& error) {
    // ParseSource fills the vector by reference, so the warnings gathered before the throw are
    // still there and are shown ahead of the error.
    for (const Warning& warning : warnings) Error(place(warning.line) + warning.text);
    Error(place(error.line) + error.what());
    return kOrderlyStop;
  }
  for (const Warning& warning : warnings) Error(place(warning.line) + warning.text);
  const std::string expected = MethodNameOf(source.method) + ".dat";
  // The program would read these numbers as another method's parameters.
  if (fs::path(outPath).filename().string() != expected) {
    // The comparison ignores the directory but not letter case. With --force the mismatch is still
    // reported, and the file is written all the same.
    if (!force) {
      Error(SayBoth(texts::kOutputName, {MethodNameOf(source.method), expected}));
      return kOrderlyStop;
    }
    Error(SayBoth(texts::kOutputNameForced, {MethodNameOf(source.method), expected}));
  }
  return WriteFileAtomically(outPath, EncodeParameterFile(source));
}

// Settles first which kind of file it has: --method means a parameter file, --case a case file,
// and with neither the file name decides. A parameter file is decoded and printed as source text;
// everything else goes to DumpCaseFile.
int Dump(const std::vector<std::string>& args) {
  std::optional<ActivityModel> method;
  bool caseFile = false;
  int components = 0;
  std::string path;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // Without a following value the option fails this test and ends up reported as an unknown
    // option below.
    if (arg == "--method" && k + 1 < args.size()) {
      method = MethodOfTitle(args[++k]);
      if (!method) return UsageError(SayBoth(texts::kUnknownMethod, {args[k]}), texts::kDumpUsage);
    } else if (arg == "--case") {
      caseFile = true;
    } else if (arg == "--components" && k + 1 < args.size()) {
      const std::string& count = args[++k];
      // Exactly one digit is accepted, so "0", "5" and "02" are refused and the subtraction below
      // yields 1 to 4. Zero thus stays free to mean that no count was given.
      if (count.size() != 1 || count[0] < '1' || count[0] > '4') {
        return UsageError(SayBoth(texts::kBadComponentOption, {count}), texts::kDumpUsage);
      }
      components = count[0] - '0';
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError(SayBoth(texts::kUnknownOption, {arg}), texts::kDumpUsage);
    } else if (path.empty()) {
      path = arg;
    } else {
      return UsageError(SayBoth(texts::kWrongArguments, {"dump"}), texts::kDumpUsage);
    }
  }
  if (path.empty() || (method && (caseFile || components != 0))) {
    return UsageError(SayBoth(texts::kWrongArguments, {"dump"}), texts::kDumpUsage);
  }
  if (!method && !caseFile) {
    const std::string base = fs::path(path).filename().string();
    // A file whose name is exactly a method's name with .dat is a parameter file; any other name
    // leaves method empty and selects the case dump.
    for (const ActivityModel m :
         {ActivityModel::Wilson, ActivityModel::Nrtl, ActivityModel::Uniquac, ActivityModel::Unifac}) {
      if (base == MethodNameOf(m) + ".dat") method = m;
    }
    // The check above ran before the name had chosen a method, so the clash with --components has
    // to be tested again here.
    if (method && components != 0) {
      return UsageError(SayBoth(texts::kWrongArguments, {"dump"}), texts::kDumpUsage);
    }
  }
  if (!method) {
    return DumpCaseFile(ReadWholeFile(path, LargestCaseFileBytes(), texts::kCaseFileTooLarge), path, components);
  }
  const std::vector<std::uint8_t> bytes =
      ReadWholeFile(path, LargestParameterFileBytes(*method), texts::kParameterFileTooLarge);

  std::vector<std::string> notes;
  ParameterSource source;
  try {
    source = DecodeParameterFile(*method, bytes, path, notes);
  } catch (const FileError& error) {
    Error(error.what());
    return kOrderlyStop;
  }
  std::vector<std::string> header{
      path + ": " + MethodNameOf(*method) + " parameter file, " + std::to_string(source.componentCount()) +
      " component(s), " + std::to_string(bytes.size()) + " bytes; printed by rectify-files dump"};
  // The notes travel as comments of the printed source, so they stay with the text when the output
  // is redirected to a file.
  for (const std::string& note : notes) header.push_back("note: " + note);
  Print(WriteSource(source, header));
  return kNormalEnd;
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError(SayBoth(texts::kWrongArguments, {"rectify-files"}), texts::kToolUsage);
  const std::string& command = args[0];
  // Help wins whatever follows it, whereas --version must stand alone; with extra arguments it
  // drops through to the unknown command at the end.
  if (command == "--help" || command == "-h" || command == "help") {
    Print(texts::HelpText());
    return kNormalEnd;
  }
  if (command == "--version" && args.size() == 1) {
    Print("rectify-files " RECTIFY_VERSION "\n");
    return kNormalEnd;
  }
  if (command == "build") {
    std::vector<std::string> paths;
    bool force = false;
    for (std::size_t k = 1; k < args.size(); ++k) {
      if (args[k] == "--force") {
        force = true;
      } else if (args[k].size() > 1 && args[k][0] == '-') {
        return UsageError(SayBoth(texts::kUnknownOption, {args[k]}), texts::kBuildUsage);
      } else {
        paths.push_back(args[k]);
      }
    }
    if (paths.size() != 2) return UsageError(SayBoth(texts::kWrongArguments, {"build"}), texts::kBuildUsage);
    return Build(paths[0], paths[1], force);
  }
  if (command == "dump") return Dump(std::vector<std::string>(args.begin() + 1, args.end()));
  if (command == "plot") return PlotCommand(std::vector<std::string>(args.begin() + 1, args.end()));
  if (command == "summary") return SummaryCommand(std::vector<std::string>(args.begin() + 1, args.end()));
  if (command == "answers") return AnswersCommand(std::vector<std::string>(args.begin() + 1, args.end()));
  return UsageError(SayBoth(texts::kUnknownCommand, {command}), texts::kToolUsage);
}

}  // namespace
}  // namespace rectify::files

int main(int argc, char** argv) {
  // Comes before any data file is opened: on POSIX systems a new file takes the lowest free
  // descriptor, so with standard output closed a data file could receive the printed text.
  rectify::FillClosedStandardDescriptors();
  rectify::InstallSignalHandling();
  // Its file failures say "rectify-files:"; what it prints, on standard
  // output and standard error, is UTF-8 text.
  rectify::SetProgramName("rectify-files");
  rectify::SetConsole(std::cout, rectify::ConsoleEncoding::Utf8);
  rectify::SetErrorEncoding(rectify::ConsoleEncoding::Utf8);
  try {
    // A StopRequest thrown at any depth below ends here, after the stack has unwound, and its
    // status becomes the exit code.
    return rectify::files::Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const rectify::StopRequest& stop) {
    return stop.status;
  }
}
