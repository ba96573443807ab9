#include "equilibrium/data_file_verdicts.h"

#include <string>

#include "equilibrium/texts.h"
#include "platform/program_error.h"
#include "platform/text.h"

namespace rectify {
namespace {

using equilibrium_texts::kDatafile;
using equilibrium_texts::kNotComplete;
using equilibrium_texts::kNotCorrect;

[[noreturn]] void StopWithVerdict(std::string_view path, const Text& verdict) {
  std::string message(Pick(kDatafile));
  message += path;
  message += Pick(verdict);
  throw ProgramError(message, {}, Say(equilibrium_texts::kDatafileHint, {path}));
}

}  // namespace

void StopDataFileIncomplete(std::string_view path) { StopWithVerdict(path, kNotComplete); }
void StopDataFileIncorrect(std::string_view path) { StopWithVerdict(path, kNotCorrect); }

}  // namespace rectify
