#include "equilibrium/data_file_verdicts.h"

#include <string>

#include "equilibrium/texts.h"
#include "platform/stop.h"
#include "platform/text.h"

namespace rectify {
namespace {

using equilibrium_texts::kDatafile;
using equilibrium_texts::kNotComplete;
using equilibrium_texts::kNotCorrect;

[[noreturn]] void StopWithVerdict(std::string_view path, const Text& verdict, std::string_view detail = {}) {
  std::string message(Pick(kDatafile));
  message += path;
  message += Pick(verdict);
  StopWithMessage(message, StopNotes{detail, Say(equilibrium_texts::kDatafileHint, {path})});
}

}  // namespace

void StopDataFileIncomplete(std::string_view path) { StopWithVerdict(path, kNotComplete); }
void StopDataFileIncorrect(std::string_view path, std::string_view detail) {
  StopWithVerdict(path, kNotCorrect, detail);
}

}  // namespace rectify
