/*
 * Turns a failure into the texts a run ends with. StopWith asks the error for its message, detail
 * and hint in one language and passes them to StopWithMessage, which ends the run by throwing. For
 * an evaluation failure, detail and hint both test OwnDetail, so a named stage appears in just one
 * of them.
 */
#include "platform/program_error.h"

#include "platform/text.h"
#include "platform/texts.h"

namespace rectify {

const char* KindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::OutsideTable:
      return "OutsideTable";
    case ErrorKind::PowerDomain:
      return "PowerDomain";
    case ErrorKind::BubblePointNotFound:
      return "BubblePointNotFound";
    case ErrorKind::NoLatentHeat:
      return "NoLatentHeat";
    case ErrorKind::ZeroHeatScale:
      return "ZeroHeatScale";
    case ErrorKind::ZeroFlowScale:
      return "ZeroFlowScale";
    case ErrorKind::NotInDatabase:
      return "NotInDatabase";
    case ErrorKind::ParameterFileNotFound:
      return "ParameterFileNotFound";
    case ErrorKind::DataFileIncomplete:
      return "DataFileIncomplete";
    case ErrorKind::DataFileIncorrect:
      return "DataFileIncorrect";
    case ErrorKind::ValueOutsideRange:
      // Leaves the switch so that the return below serves this kind and also a value that matches
      // no enumerator.
      break;
  }
  return "ValueOutsideRange";
}

std::string ProgramError::detail(int) const { return {}; }
std::string ProgramError::hint(int) const { return {}; }

std::string EvaluationError::OwnDetail(int) const { return {}; }

std::string EvaluationError::StagePlace(int language) const {
  if (!stage_) return {};
  return Fill(Pick(platform_texts::kStagePlace, language), {std::to_string(*stage_)});
}

std::string EvaluationError::detail(int language) const {
  const std::string own = OwnDetail(language);
  return own.empty() ? own : StagePlace(language) + own;
}

std::string EvaluationError::hint(int language) const { return hint(language, platform_texts::kEvaluationHint); }

// With stage 3 named and an empty OwnDetail, detail() is empty and the stage opens this text
// instead; without a stage the place is empty too.
std::string EvaluationError::hint(int language, const Text& whatToTry) const {
  const std::string place = OwnDetail(language).empty() ? StagePlace(language) : std::string();
  return place + std::string(Pick(whatToTry, language));
}

void StopWith(const ProgramError& error, int language) {
  // StopNotes holds only views, so these strings must outlive the call.
  const std::string detail = error.detail(language);
  const std::string hint = error.hint(language);
  StopWithMessage(error.message(language), StopNotes{detail, hint}, error.status());
}

}  // namespace rectify
