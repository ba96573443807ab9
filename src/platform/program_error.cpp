#include "platform/interface_language.h"
#include "platform/program_error.h"

#include "platform/text.h"
#include "platform/texts.h"

namespace rectify {

EvaluationError::EvaluationError(std::string message, std::string detail)
    : ProgramError(std::move(message), std::move(detail), std::string(Pick(platform_texts::kEvaluationHint))) {}

}  // namespace rectify
