#pragma once
// The questions of the dialogue that admit only some answers: a number in
// its range (case_limits.h), a choice among some letters or numbers. At a
// terminal a refused answer is asked again. From a file or a pipe it stops
// the run at once: a replayed file that went on would answer every later
// question with the wrong line. That stop has status 65 and one line on
// standard error that names the answer's line, the question, the answer and
// what it admits, and a hint below it.

#include <functional>
#include <optional>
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

// A question whose answer is one of a few choices, never guessed: an
// answer that is none of them (an empty line included) is refused.
struct ChoiceQuestion {
  std::string prompt;  // written before the answer is read
  Text name;           // in the lines that refuse an answer: "method"
  Text choices;        // what is admitted, as those lines list it: "W, N, Q, F"
  // At a terminal, what is written after a refusal instead of the line
  // "Admissible answers: <choices>" and the prompt; empty for that line.
  std::string retry = {};
  // Below the stop from a file, in the interface language; the answer
  // file's hint when empty.
  std::string hint = {};
};

// A letter among `letters`: the first character of the answer line.
char AskLetter(const ChoiceQuestion& question, std::string_view letters);

// A number 1 .. count, the answer line's number as typed (its first token,
// by the grammar of the integers).
int AskNumberedChoice(const ChoiceQuestion& question, int count);

// y is yes; n, N and Y are no (Y as the program has always read it). The
// prompt of the question is the whole of it.
bool AskYesNo(std::string prompt, const Text& name);

}  // namespace rectify
