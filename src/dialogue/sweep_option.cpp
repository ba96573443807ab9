/*
 * Reads the value of --sweep and checks it against the rest of the command line. TakeSweep splits
 * and parses the text, and hands a sweep over only when all its parts were read;
 * SweepWithOptionsError then needs the solver and the targets, so it comes after the options are
 * known.
 */
#include "dialogue/sweep_option.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "dialogue/target_option.h"
#include "dialogue/texts.h"
#include "platform/input.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// strtold needs a terminated string, which a string_view does not promise, hence the copy.
bool ReadValue(std::string_view text, long double& value) {
  if (!IsRealToken(text)) return false;
  value = std::strtold(std::string(text).c_str(), nullptr);
  return true;
}

// The whole text must be used up: "5x" stops at the x and is refused, as are an empty text and a
// number too large for int. A negative count passes here.
bool ReadCount(std::string_view text, int& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// NAME=FROM:TO:COUNT into the sweep.
bool ReadSweep(std::string_view value, Sweep& sweep) {
  const std::size_t equals = value.find('=');
  if (equals == std::string_view::npos) return false;
  const std::optional<Sweep> named = SweepNamed(value.substr(0, equals));
  if (!named) return false;
  sweep = *named;
  const std::string_view values = value.substr(equals + 1);
  const std::size_t first = values.find(':');
  // For "90:95:6" the colons are at 2 and 5, giving "90", "95" and "6". A missing first colon
  // carries npos into the second, so one test covers both; a third colon would land in the count
  // and fail there.
  const std::size_t second = first == std::string_view::npos ? first : values.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  return ReadValue(values.substr(0, first), sweep.from) &&
         ReadValue(values.substr(first + 1, second - first - 1), sweep.to) && ReadCount(values.substr(second + 1), sweep.count);
}

}  // namespace

// Parsing goes into a local, so a refused text leaves the caller's sweep as it was.
std::optional<std::string> TakeSweep(std::string_view value, std::optional<Sweep>& sweep) {
  Sweep read;
  if (!ReadSweep(value, read)) return SayBoth(texts::kSweepForm, {value});
  read.text = std::string(value);
  sweep = read;
  return std::nullopt;
}

std::string SweepWithOptionsError(const Sweep& sweep, SolveMethod solver, const std::vector<Target>& targets) {
  if (solver == SolveMethod::Search) return SayBoth(texts::kSweepNeedsDamped, {});
  if (std::string error = SweepOptionError(sweep, targets); !error.empty()) return error;
  if (sweep.quantity != SweptQuantity::TargetValue) return {};
  // Indexes count from 1, so target-1 is targets[0]; the index must lie within the list by now.
  // The work is done on a copy, and the caller's targets stay unchanged.
  Target swept = targets[static_cast<std::size_t>(sweep.index - 1)];
  swept.text = sweep.text;
  // Each end of the sweep is tried as if it had been given as the target's value; the first one
  // refused decides the message.
  for (const long double value : {sweep.from, sweep.to}) {
    swept.value = value;
    if (std::string error = TargetValueError(swept); !error.empty()) return error;
  }
  return {};
}

}  // namespace rectify
