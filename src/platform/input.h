#pragma once
// Console answers, one per line. A trailing CR is dropped; blanks are space
// and tab. End of input while an answer is awaited stops the run (status 2).

#include <iosfwd>
#include <string_view>

namespace rectify {

// Where answers come from: standard input unless a test sets a stream.
// Input is interactive when it is a terminal (isatty on standard input), or
// when a test says so for its stream.
void SetInput(std::istream& in, bool interactive = false);
void ResetInput();
bool InputIsInteractive();

// The number of the line the last answer was read from, counted from 1 (0
// before the first): what a refusal of an answer file names.
int AnswerLine();

// At a terminal, discards what was typed ahead and not yet read: keys
// pressed while the solvers ran must not answer the question that follows
// them. Files, pipes and test streams keep every line.
void DiscardTypeAhead();

// First character of the next line; '\0' for an empty line.
char ReadCharacter();

// A number: blanks and empty lines before it are skipped, it ends at the
// first blank, the rest of its line is discarded, unless the line goes on
// after blanks with another number (a digit, or a sign or point and a
// digit: "6 000"), which makes it badly formed. ReadInteger accepts an
// optional sign and digits within the signed 64-bit range; ReadReal also a
// decimal point and an exponent. A malformed number stops the run with
// status 106, unless the input is interactive: then one bilingual line says
// what is wrong and the prompt the answer was given to is written again, and
// the number is read anew; an empty line, too, brings the prompt back there.
// (A replayed answer file must never drift out of step, so it keeps the
// stop.)
long long ReadInteger();
long double ReadReal();

// The grammar of a real number, shared by every reader of the program's
// numbers: sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?
// A decimal comma is not a number.
bool IsRealToken(std::string_view text);

// Reads and discards one line; returns false (instead of stopping) when the
// input has ended: the final "Press <Enter>" treats that as the normal end.
bool WaitForEnter();

}  // namespace rectify
