#include "dialogue/question.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "dialogue/texts.h"
#include "platform/answer_record.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/stop.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// From a file or a pipe, more refused answers in a row than this end a
// choice question.
constexpr int kMostRefusals = 20;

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
  if (r.aboveLow) return Say(texts::kAdmissibleAbove, {Pick(q.name), EndText(r.low, true), Pick(r.unit)});
  return Say(texts::kAdmissibleRange, {Pick(q.name), EndText(r.low, true), EndText(r.high, false), Pick(r.unit)});
}

// From a file or a pipe: the stop, with the line `say` gives in each
// language (1 English, 2 Russian) and the hint.
[[noreturn]] void StopRefused(const std::function<std::string(int language)>& say) {
  StopWithError(JoinLanguages(say(1), say(2)), kBadAnswer, Pick(texts::kAnswerFileHint));
}

[[noreturn]] void StopOutsideRange(const NumberQuestion& q, const std::string& value) {
  const TypedRange& r = q.range;
  const std::string line = std::to_string(AnswerLine());
  const std::string low = EndText(r.low, true);
  const std::string high = EndText(r.high, false);
  StopRefused([&](int language) {
    return Fill(Pick(r.aboveLow ? texts::kNotAbove : texts::kOutsideRange, language),
                {line, Pick(q.name, language), value, Pick(r.unit, language), low, high});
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
    const long double value = ReadReal();
    if (Admits(question.range, value)) return value;
    Refuse(question, ValueText(value), reason ? reason(value) : std::string());
  }
}

long long AskInteger(const NumberQuestion& question) {
  for (;;) {
    Write(question.prompt);
    const long long value = ReadInteger();
    if (Admits(question.range, static_cast<long double>(value))) return value;
    Refuse(question, std::to_string(value), {});
  }
}

void ChoiceRefusals::Refused(char answer) {
  WithdrawAnswer();
  if (InputIsInteractive() || ++count_ <= kMostRefusals) return;
  const std::string line = std::to_string(AnswerLine());
  const std::string shown(answer == '\0' ? 0 : 1, answer);
  const std::string count = std::to_string(count_);
  StopRefused([&](int language) {
    return Fill(Pick(texts::kNotAChoice, language), {line, Pick(name_, language), shown, choices_, count});
  });
}

}  // namespace rectify
