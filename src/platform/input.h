#pragma once
// Console answers, one per line. A trailing CR is dropped, and a UTF-8 byte
// order mark before the first line; blanks are space and tab. End of input
// while an answer is awaited stops the run (status 2). A line longer than
// kLongestAnswerLine bytes is no answer: from a file or a pipe it stops the
// run at once (status 106, the line named and its beginning shown), at a
// terminal one line says so and the prompt comes again.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace rectify {

inline constexpr std::size_t kLongestAnswerLine = 4096;
// From a file or a pipe, this many empty lines in a row where a number is
// awaited stop the run (status 65): `yes '' | rectify` ends.
inline constexpr int kMostEmptyLines = 20;
// The characters of an answer that a message shows.
inline constexpr std::size_t kShownAnswerCharacters = 40;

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

// The next line, whole: the choice questions judge it themselves.
std::string ReadAnswerLine();
// First character of the next line; '\0' for an empty line.
char ReadCharacter();

// A number: blanks and empty lines before it are skipped, it ends at the
// first blank, the rest of its line is discarded, unless the line goes on
// after blanks with another number (a digit, or a sign or point and a
// digit: "6 000"), which makes it badly formed. ReadInteger accepts an
// optional sign and digits; beyond the signed 64-bit range the value is the
// nearest end of that range, which no question admits. ReadReal also a
// decimal point and an exponent; beyond the extended range the value is an
// infinity of its sign. A malformed number stops the run with status 106,
// unless the input is interactive: then one bilingual line says what is
// wrong and the prompt the answer was given to is written again, and the
// number is read anew; an empty line, too, brings the prompt back there.
// (A replayed answer file must never drift out of step, so it keeps the
// stop.) From a file or a pipe, kMostEmptyLines empty lines in a row stop
// the run with status 65, naming the line and `question` (the name of the
// value asked, "a number" without one).
long long ReadInteger(const Text& question = {});
long double ReadReal(const Text& question = {});

// The token the last number was read from, as typed: what the refusal of a
// value beyond its type's range shows.
const std::string& LastNumberToken();

// The integer of a token by the grammar of ReadInteger (saturated at the
// ends of the 64-bit range); nothing when the token is not one.
std::optional<long long> IntegerOf(std::string_view token);

// The integer an answer line gives as ReadInteger reads it (its first
// token, with no number after it); nothing for a line that gives none.
std::optional<long long> IntegerAnswerOf(std::string_view line);

// An answer as a message shows it: at most kShownAnswerCharacters
// characters, then "...", with "?" for every byte that is not part of a
// well-formed UTF-8 character or is a control character (a message must
// not carry a terminal's escape sequences).
std::string ShownAnswer(std::string_view answer);

// The grammar of a real number, shared by every reader of the program's
// numbers: sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?
// A decimal comma is not a number.
bool IsRealToken(std::string_view text);

// Reads and discards one line, of any length (the rest of a long one stays
// unread); returns false (instead of stopping) when the input has ended:
// the final "Press <Enter>" treats that as the normal end.
bool WaitForEnter();

}  // namespace rectify
