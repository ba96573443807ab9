// The initial profile of a typed case: the question which fractions the
// stages start from, the profile itself (column/initial_profile.h) and the
// settings of the global search.

#include "dialogue/profile_question.h"

#include "column/initial_profile.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"

namespace rectify {

void BuildInitialProfile(CaseSpec& c, ColumnModel& model, long double flowScale, Vector* otherProfile) {
  SetCubeVapourFeed(c);
  Write(dialogue_texts::kProfileQuestion);
  const bool equalFractions = ReadCharacter() == '1';

  c.Unknowns = InitialProfileUnknowns(model, equalFractions, flowScale);
  if (otherProfile != nullptr) *otherProfile = InitialProfileUnknowns(model, !equalFractions, flowScale);

  // With live steam the cube's feed is the steam; hF(0) above was still that
  // of the composition typed for stage 0.
  if (!c.DeadSteam()) {
    for (int i = 1; i <= model.ComponentCount(); ++i) c.FeedComposition[i][0] = c.VapourFeedComposition[i][0];
  }

  c.GlobalTolerance = InitialGlobalTolerance(c.Units, model.mixture().Model, c.TrayCount);
  c.ConvergenceConstant = kInitialConvergenceConstant;
}

}  // namespace rectify
