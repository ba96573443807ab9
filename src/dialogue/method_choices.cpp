/*
 * Builds the texts of the method question in one pass over the registry, so they follow its models
 * and their order.
 */
#include "dialogue/method_choices.h"

#include "dialogue/texts.h"

namespace rectify {

MethodChoices MethodChoicesOf(const ActivityModelRegistry& models) {
  namespace texts = dialogue_texts;
  MethodChoices choices;
  std::string list;
  std::string allButLast;
  std::string last;
  for (const ActivityModelEntry& model : models.Models()) {
    const std::string letter(1, static_cast<char>(model.method));
    if (!last.empty()) {
      list += texts::kMethodChoiceSeparator;
      choices.letters += ", ";
      // Adds the previous letter, now known not to be final: W, N, Q, F leave "W,N,Q" here and F
      // in last.
      allButLast += allButLast.empty() ? last : "," + last;
    }
    list += Fill(texts::kMethodChoice, {model.name, letter});
    choices.letters += letter;
    last = letter;
  }
  choices.question = std::string(texts::kMethodChoicesBefore) + list + std::string(texts::kMethodChoicesAfter);
  choices.retry = Say(texts::kMethodRetry, {allButLast, last});
  return choices;
}

}  // namespace rectify
