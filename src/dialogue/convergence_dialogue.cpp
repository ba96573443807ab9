#include "dialogue/convergence_dialogue.h"

#include <string>

#include "case/case_data.h"
#include "dialogue/case_limits.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// The largest budget: a 16-bit count.
constexpr long long kMaxIterationBudget = 65535;

}  // namespace

ConvergenceDecision AskConvergence(long double convergenceConstant, std::uint16_t iterationBudget) {
  WriteLine();  // the progress line stays on the screen
  if (CaseData.CaseStored == '1') {
    Write(texts::kSaveQuestion1);
    Write(texts::kSaveQuestion2);
    Write(texts::kSaveQuestion3);
    if (ReadCharacter() == '1') return {true, convergenceConstant, iterationBudget};
  } else {
    Write(texts::kRecommendation1);
    Write(texts::kRecommendation2);
  }

  // A constant that is not positive would empty or reverse the bracket: the
  // question is asked again, as it stood.
  const std::string constantPrompt = std::string(Pick(texts::kConstantQuestion)) +
                                     FormatReal(convergenceConstant, 5, 3) +
                                     std::string(Pick(texts::kConstantQuestionEnd));
  long double constant;
  do {
    Write(constantPrompt);
    constant = ReadReal();
  } while (!ConvergenceConstantAdmissible(constant));

  const std::string budgetPrompt = std::string(Pick(texts::kBudgetQuestion1)) +
                                   std::string(Pick(texts::kBudgetQuestion2)) + FormatInteger(iterationBudget) +
                                   std::string(Pick(texts::kBudgetQuestionEnd));
  long long budget;
  do {
    Write(budgetPrompt);
    budget = ReadInteger();
  } while (budget < 0 || budget > kMaxIterationBudget);
  return {false, constant, static_cast<std::uint16_t>(budget)};
}

}  // namespace rectify
