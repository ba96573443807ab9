/*
 * Lets the user decide how the search goes on once its budget of iterations is spent. A case with
 * a stored file is first offered a checkpoint, and accepting it ends the questions at once.
 * Otherwise a new constant and then a new budget are asked, each prompt showing the current value.
 * The answers return together as one ConvergenceDecision; nothing is saved here.
 */
#include "dialogue/convergence_dialogue.h"

#include <string>

#include "casefile/case_limits.h"
#include "dialogue/question.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/stop.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

}  // namespace

ConvergenceDecision AskConvergence(long double convergenceConstant, std::uint16_t iterationBudget, bool caseStored,
                                   const Text* hint) {
  DiscardTypeAhead();  // keys pressed while the search ran answer nothing
  WriteLine();  // the progress line stays on the screen
  if (hint != nullptr) WriteErrorLine(Pick(*hint));
  if (caseStored) {
    const std::string prompt = std::string(Pick(texts::kSaveQuestion1)) + std::string(Pick(texts::kSaveQuestion2)) +
                               std::string(Pick(texts::kSaveQuestion3));
    if (AskNumberedChoice({prompt, texts::kCheckpointName, texts::kNumberedChoices}, 2) == 1) {
      // The constant and the budget go back unchanged, as neither was asked.
      return {true, convergenceConstant, iterationBudget};
    }
  } else {
    Write(texts::kRecommendation1);
    Write(texts::kRecommendation2);
  }

  const std::string constantPrompt = std::string(Pick(texts::kConstantQuestion)) +
                                     FormatReal(convergenceConstant, 5, 3) +
                                     std::string(Pick(texts::kConstantQuestionEnd));
  const long double constant = AskReal({constantPrompt, texts::kConstantName, ConvergenceConstantRange()});

  const std::string budgetPrompt = std::string(Pick(texts::kBudgetQuestion1)) +
                                   std::string(Pick(texts::kBudgetQuestion2)) + FormatInteger(iterationBudget) +
                                   std::string(Pick(texts::kBudgetQuestionEnd));
  const long long budget = AskInteger({budgetPrompt, texts::kBudgetName, IterationBudgetRange()});
  // The cast loses nothing while IterationBudgetRange() stays within 0 .. 65535.
  return {false, constant, static_cast<std::uint16_t>(budget)};
}

}  // namespace rectify
