#pragma once
// The questions of the dialogue that admit only some answers: a number in
// its range (case_limits.h), a choice among some letters. At a terminal a
// refused answer is asked again. From a file or a pipe a number outside its
// range stops the run at once, and a choice after 20 refusals in a row: a
// replayed file that went on would answer every later question with the
// wrong line. That stop has status 65 and one line on standard error that
// names the answer's line, the question, the answer and what it admits.

#include <functional>
#include <string>
#include <string_view>

#include "casefile/case_limits.h"
#include "platform/text.h"

namespace rectify {

struct NumberQuestion {
  std::string prompt;
  Text name;  // in the lines that refuse a value: "heating-steam pressure"
  TypedRange range;
};

// At a terminal, the line said about a refused value before the prompt
// comes again, when it is not just the range and its unit; empty otherwise.
using RefusalReason = std::function<std::string(long double value)>;

// Prints the prompt and reads a number until the range admits it, tested on
// the number as typed (before it is cut to a field's width).
long double AskReal(const NumberQuestion& question, const RefusalReason& reason = {});
long long AskInteger(const NumberQuestion& question);

// A typed value as the lines about it show it: "15", "0.99", "1e+09".
std::string ValueText(long double value);

// Counts the refused answers of one choice question in a row; from a file
// or a pipe the 21st ends the run. `choices` lists what is admitted.
class ChoiceRefusals {
 public:
  ChoiceRefusals(const Text& name, std::string_view choices) : name_(name), choices_(choices) {}
  void Refused(char answer);

 private:
  Text name_;
  std::string_view choices_;
  int count_ = 0;
};

}  // namespace rectify
