#include "case_answers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "casefile/case_file.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "platform/program_error.h"
#include "properties/builtin_data.h"
#include "texts.h"
#include "tool_io.h"

namespace rectify::files {
namespace {

namespace fs = std::filesystem;

using case_units::kPascalPerMmHg;
using case_units::kPercent;
using case_units::kSecondsPerHour;

// How the keyboard entry turns a typed number into what the case holds.
using Conversion = std::function<long double(long double typed)>;

// The digits and exponent of "%.*Le" written as a plain decimal ("1.969e+04"
// as 19690, "1.5e-01" as 0.15); far from 1 the exponent form stays.
std::string Plain(const std::string& scientific) {
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  constexpr int kSmallest = -6, kLargest = 20;
  if (exponent < kSmallest || exponent > kLargest) return scientific;
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t k = negative ? 1 : 0; k < e; ++k) {
    if (scientific[k] != '.') digits += scientific[k];
  }
  // The point after digit exponent + 1, zeros filled in on either side.
  std::string text;
  if (exponent < 0) {
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    text = digits.substr(0, whole) + (digits.size() > whole ? "." + digits.substr(whole) : "");
  }
  return (negative ? "-" : "") + text;
}

// The shortest number that the conversion turns into `stored` to the last
// bit, found among the roundings of `typed`, the stored value converted
// back; every digit of `typed` when none of up to 21 digits does (a value
// no keyboard entry gave).
std::string TypedText(long double typed, long double stored, const Conversion& convert) {
  constexpr int kMostDigits = 21;  // enough for every 64-bit mantissa
  char buffer[64];
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, typed);
    if (convert(std::strtold(buffer, nullptr)) == stored) break;
  }
  return Plain(buffer);
}

// A value the keyboard entry divides by `divisor` as it reads it (per hour
// to per second, per cent to a fraction).
std::string Divided(long double stored, long double divisor) {
  return TypedText(stored * divisor, stored, [divisor](long double t) { return t / divisor; });
}

bool HasWater(const Mixture& mixture) {
  for (int i = 1; i <= mixture.ComponentCount; ++i) {
    if (IsWater(mixture, i)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> CaseAnswers(const CaseData& c, const Mixture& mixture, int language) {
  const int n = mixture.ComponentCount;
  const int top = c.TrayCount + 1;
  std::vector<std::string> a = {std::to_string(language), std::string(1, static_cast<char>(c.Method)),
                                c.MassUnits() ? "1" : "2"};
  if (HasWater(mixture)) a.emplace_back(1, c.Heating.typed);
  a.push_back(std::to_string(c.TrayCount));
  const UnitBasis units = c.Units;
  a.push_back(TypedText(case_units::SteamFlowKgPerHour(c.SteamFlow, units), c.SteamFlow,
                        [units](long double t) { return case_units::SteamFlowPerSecond(t, units); }));
  a.push_back(TypedText(c.SteamPressure, c.SteamPressure, [](long double t) { return t; }));

  // One feed per stage that has one, from the cube up: its stage, its flow
  // and the percentages of all components but the last.
  std::vector<int> feeds, draws;
  for (int j = 0; j <= top; ++j) {
    if (c.FeedFlow[j] != 0) feeds.push_back(j);
  }
  a.push_back(std::to_string(feeds.size()));
  for (const int j : feeds) {
    a.push_back(std::to_string(j));
    a.push_back(Divided(c.FeedFlow[j], kSecondsPerHour));
    for (int i = 1; i < n; ++i) a.push_back(Divided(c.FeedComposition[i][j], kPercent));
  }
  // The draws from the dephlegmator down, the distillate first as the
  // prompts suggest.
  for (int j = top; j >= 0; --j) {
    if (c.DrawFlow[j] != 0) draws.push_back(j);
  }
  a.push_back(std::to_string(draws.size()));
  for (const int j : draws) {
    a.push_back(std::to_string(j));
    a.push_back(Divided(c.DrawFlow[j], kSecondsPerHour));
  }
  a.push_back(TypedText(c.ColumnPressure / kPascalPerMmHg, c.ColumnPressure,
                        [](long double t) { return kPascalPerMmHg * t; }));
  a.insert(a.end(), {"1", "n", "y"});  // equal fractions, not saved, the report in Trayex.txt
  return a;
}

int AnswersCommand(const std::vector<std::string>& args) {
  std::string path;
  int language = 1;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--lang" && k + 1 < args.size()) {
      const std::string& value = args[++k];
      if (value != "en" && value != "ru") return UsageError(SayBoth(texts::kBadLanguage, {value}), texts::kAnswersUsage);
      language = value == "en" ? 1 : 2;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError(SayBoth(texts::kUnknownOption, {arg}), texts::kAnswersUsage);
    } else if (path.empty()) {
      path = arg;
    } else {
      return UsageError(SayBoth(texts::kWrongArguments, {"answers"}), texts::kAnswersUsage);
    }
  }
  if (path.empty()) return UsageError(SayBoth(texts::kWrongArguments, {"answers"}), texts::kAnswersUsage);

  // The method is the first letter of the file's name, as the program names it.
  const fs::path file(path);
  const std::string name = file.filename().string();
  const ActivityModelRegistry models = ActivityModelRegistry::Builtin();
  const ActivityModelEntry* method = name.size() == 8 && name.ends_with(".dat") && name[2] == 'r'
                                         ? models.Find(static_cast<ActivityModel>(name[0]))
                                         : nullptr;
  if (method == nullptr || (name[1] != 'M' && name[1] != 'L')) {
    Error(SayBoth(texts::kNotACaseFileName, {path}));
    return kOrderlyStop;
  }
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  // The messages of the program's readers in the language of the answers.
  try {
    const PropertyDatabase db = BuiltinDatabase();
    const Mixture mixture = ReadParameterFile(db, *method, folder);
    CaseData c;
    c.Method = method->method;
    c.CaseFileName = path;
    ReadCaseFile(c, db, mixture);
    std::string text;
    for (const std::string& answer : CaseAnswers(c, mixture, language)) text += answer + "\n";
    Print(text);
  } catch (const ProgramError& error) {
    std::string message = error.message(language);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    Error(message);
    for (const std::string& note : {error.detail(language), error.hint(language)}) {
      if (!note.empty()) Error(note);
    }
    return error.status();
  }
  return kNormalEnd;
}

}  // namespace rectify::files
