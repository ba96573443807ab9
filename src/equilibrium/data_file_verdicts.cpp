/*
 * Ends the reading of a data file by throwing a ProgramError whose message joins an opening text,
 * the path and one of two verdicts. Both public functions go through one helper and never return
 * to their caller.
 */
#include "equilibrium/data_file_verdicts.h"

#include <string>

#include "equilibrium/texts.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/text.h"

namespace rectify {
namespace {

using equilibrium_texts::kDatafile;
using equilibrium_texts::kNotComplete;
using equilibrium_texts::kNotCorrect;

// The detail stays out of the message and is passed separately; it is empty for an incomplete
// file.
[[noreturn]] void FailWithVerdict(std::string_view path, const Text& verdict, std::string_view detail = {}) {
  std::string message(Pick(kDatafile));
  message += path;
  message += Pick(verdict);
  throw ProgramError(message, std::string(detail), Say(equilibrium_texts::kDatafileHint, {path}));
}

}  // namespace

void FailDataFileIncomplete(std::string_view path) { FailWithVerdict(path, kNotComplete); }
void FailDataFileIncorrect(std::string_view path, std::string_view detail) {
  FailWithVerdict(path, kNotCorrect, detail);
}

}  // namespace rectify
