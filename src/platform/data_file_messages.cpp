/*
 * Stops the run with a verdict on a data file, its path set between two texts in the interface
 * language.
 */
#include "platform/data_file_messages.h"

#include <string>

#include "platform/stop.h"
#include "platform/text.h"

namespace rectify {
namespace {

// The blanks around the path belong to these texts: "a.dat" gives "Datafile a.dat is not complete"
// and LF.
constexpr Text kDatafile{"Datafile ", "Файл данных "};
constexpr Text kNotComplete{" is not complete\n", " не полный\n"};
constexpr Text kNotCorrect{" is not correct\n", " некорректен\n"};

[[noreturn]] void StopWithVerdict(std::string_view path, const Text& verdict) {
  std::string message(Pick(kDatafile));
  message += path;
  message += Pick(verdict);
  StopWithMessage(message);
}

}  // namespace

void StopDataFileIncomplete(std::string_view path) { StopWithVerdict(path, kNotComplete); }
void StopDataFileIncorrect(std::string_view path) { StopWithVerdict(path, kNotCorrect); }

}  // namespace rectify
