/*
 * Keeps the typed character beside its meaning: 'D' gives Dead, '1' Live.
 */
#include "case/case_spec.h"

namespace rectify {

HeatingAnswer HeatingAnswerOf(char typed) {
  return {typed, IsDeadSteam(typed) ? SteamHeating::Dead : SteamHeating::Live};
}

}  // namespace rectify
