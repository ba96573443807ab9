/*
 * Pairs the typed heating character with the heating it selects.
 */
#include "case/case_data.h"

namespace rectify {

HeatingAnswer HeatingAnswerOf(char typed) {
  return {typed, IsDeadSteam(typed) ? SteamHeating::Dead : SteamHeating::Live};
}

}  // namespace rectify
