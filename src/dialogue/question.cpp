#include "dialogue/question.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "dialogue/texts.h"
#include "platform/answer_record.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/stop.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// An end of a range with at most two decimals, rounded inwards, so that a
// value typed as shown is admitted.
std::string EndText(long double end, bool low) {
  constexpr long double kNoise = 1e-6L;  // of a hundredth: the rounding of the end's own digits
  const long double hundredths = (low ? ceill(end * 100 - kNoise) : floorl(end * 100 + kNoise)) + 0.0L;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2Lf", hundredths / 100);
  std::string text(buffer);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

// At a terminal, the line before the prompt comes again.
std::string RangeLine(const NumberQuestion& q) {
  const TypedRange& r = q.range;
  if (r.aboveLow && std::isinf(r.high)) {
    return Say(texts::kAdmissibleAbove, {Pick(q.name), EndText(r.low, true), Pick(r.unit)});
  }
  if (r.aboveLow) {
    return Say(texts::kAdmissibleAboveUpTo, {Pick(q.name), EndText(r.low, true), EndText(r.high, false), Pick(r.unit)});
  }
  return Say(texts::kAdmissibleRange, {Pick(q.name), EndText(r.low, true), EndText(r.high, false), Pick(r.unit)});
}

// From a file or a pipe: the stop, with the line `say` gives in each
// language (1 English, 2 Russian) and the hint; before the language is
// chosen the hint too is in both.
[[noreturn]] void StopRefused(const std::function<std::string(int language)>& say, const std::string& hint = {}) {
  const bool chosen = InterfaceLanguage() == 1 || InterfaceLanguage() == 2;
  const std::string plain = chosen ? Say(texts::kAnswerFileHint) : SayBoth(texts::kAnswerFileHint);
  StopWithError(JoinLanguages(say(1), say(2)), kBadAnswer, hint.empty() ? plain : hint);
}

[[noreturn]] void StopOutsideRange(const NumberQuestion& q, const std::string& value) {
  const TypedRange& r = q.range;
  const std::string line = std::to_string(AnswerLine());
  const std::string low = EndText(r.low, true);
  const std::string high = EndText(r.high, false);
  const Text& text = !r.aboveLow ? texts::kOutsideRange : std::isinf(r.high) ? texts::kNotAbove : texts::kNotAboveUpTo;
  StopRefused([&](int language) {
    return Fill(Pick(text, language), {line, Pick(q.name, language), value, Pick(r.unit, language), low, high});
  });
}

void Refuse(const NumberQuestion& q, const std::string& value, const std::string& reason) {
  WithdrawAnswer();
  if (!InputIsInteractive()) StopOutsideRange(q, value);
  WriteLine(reason.empty() ? RangeLine(q) : reason);
}

}  // namespace

std::string ValueText(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10Lg", value);
  return buffer;
}

long double AskReal(const NumberQuestion& question, const RefusalReason& reason) {
  for (;;) {
    Write(question.prompt);
    const long double value = ReadReal(question.name);
    if (Admits(question.range, value)) return value;
    // A value beyond the extended range is shown as typed.
    const std::string shown = std::isinf(value) ? ShownAnswer(LastNumberToken()) : ValueText(value);
    Refuse(question, shown, reason && std::isfinite(value) ? reason(value) : std::string());
  }
}

long long AskInteger(const NumberQuestion& question) {
  for (;;) {
    Write(question.prompt);
    const long long value = ReadInteger(question.name);
    if (Admits(question.range, static_cast<long double>(value))) return value;
    // A value beyond the 64-bit range is shown as typed.
    const bool end = value == std::numeric_limits<long long>::max() || value == std::numeric_limits<long long>::min();
    Refuse(question, end ? ShownAnswer(LastNumberToken()) : std::to_string(value), {});
  }
}

namespace {

// Reads answer lines until `choose` takes one, which the record of the
// answers notes as `noted` gives it: from a file or a pipe the first it
// refuses stops the run; at a terminal the question comes again.
template <typename Choose, typename Noted>
auto AskChoice(const ChoiceQuestion& q, Choose choose, Noted noted) {
  Write(q.prompt);
  for (;;) {
    const std::string answer = ReadAnswerLine();
    if (const auto choice = choose(answer)) {
      noted(answer, *choice);
      return *choice;
    }
    if (!InputIsInteractive()) {
      const std::string line = std::to_string(AnswerLine());
      const std::string shown = ShownAnswer(answer);
      const auto say = [&](int language) {
        return Fill(Pick(texts::kNotAChoice, language), {line, Pick(q.name, language), shown, Pick(q.choices, language)});
      };
      StopRefused(say, q.hint);
    }
    if (!q.retry.empty()) {
      Write(q.retry);
      continue;
    }
    WriteLine(Say(texts::kAdmissibleChoices, {Pick(q.choices)}));
    Write(q.prompt);
  }
}

}  // namespace

char AskLetter(const ChoiceQuestion& question, std::string_view letters) {
  return AskChoice(
      question,
      [letters](const std::string& answer) -> std::optional<char> {
        if (answer.empty() || letters.find(answer[0]) == std::string_view::npos) return std::nullopt;
        return answer[0];
      },
      [](const std::string& answer, char) { NoteCharacterAnswer(answer); });
}

int AskNumberedChoice(const ChoiceQuestion& question, int count) {
  return AskChoice(
      question,
      [count](const std::string& answer) -> std::optional<int> {
        const std::optional<long long> number = IntegerAnswerOf(answer);
        if (!number || *number < 1 || *number > count) return std::nullopt;
        return static_cast<int>(*number);
      },
      [](const std::string&, int choice) { NoteAnswer(std::to_string(choice)); });
}

bool AskYesNo(std::string prompt, const Text& name) {
  return AskLetter({std::move(prompt), name, texts::kYesNoChoices}, "ynNY") == 'y';
}

}  // namespace rectify
