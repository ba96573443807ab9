#include "dialogue/convergence_dialogue.h"

#include <string>

#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/stop.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// The largest budget: a 16-bit count.
constexpr long long kMaxIterationBudget = 65535;

}  // namespace

ConvergenceDecision AskConvergence(long double convergenceConstant, std::uint16_t iterationBudget, bool caseStored,
                                   bool suggestDampedSolver) {
  WriteLine();  // the progress line stays on the screen
  if (suggestDampedSolver) WriteErrorLine(Pick(texts::kTryDampedSolver));
  if (caseStored) {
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
  } while (!(constant > 0));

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

ConvergenceDialogueProc ConvergenceDialogueOfRun(bool caseStored) {
  return [caseStored, first = true](long double convergenceConstant, std::uint16_t iterationBudget) mutable {
    const bool suggest = first && InputIsInteractive();
    first = false;
    return AskConvergence(convergenceConstant, iterationBudget, caseStored, suggest);
  };
}

}  // namespace rectify
