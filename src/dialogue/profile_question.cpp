/*
 * Asks once and compares one character, so no answer is refused here.
 */
#include "dialogue/profile_question.h"

#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"

namespace rectify {

bool AskProfile() {
  Write(dialogue_texts::kProfileQuestion);
  return ReadCharacter() == '1';
}

}  // namespace rectify
