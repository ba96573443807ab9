// The method question is made of the models of its registry: a model
// registered beside the built-in ones is offered, listed and named in the
// retry like them. (The built-in question itself: run_sequence_test.)

#include "dialogue/method_choices.h"

#include <gtest/gtest.h>

#include "equilibrium/activity_model_registry.h"
#include "platform/interface_language.h"

namespace rectify {
namespace {

void NoParameters(ParameterRecords&, Mixture&) {}
void UnitCoefficients(const Mixture&, ComponentTableReader&, EquilibriumWork&, long double,
                      const ComponentArray<long double>&) {}

TEST(MethodChoices, ARegisteredModelIsOfferedAfterTheBuiltinOnes) {
  ActivityModelRegistry models = ActivityModelRegistry::Builtin();
  ASSERT_TRUE(models.Register({ActivityModel{'I'}, "Ideal", NoParameters, nullptr, UnitCoefficients, false, {}}));
  for (const int language : {1, 2}) {
    SetInterfaceLanguage(static_cast<std::uint8_t>(language));
    const MethodChoices choices = MethodChoicesOf(models);
    EXPECT_EQ(choices.question, " Wilson (W); NRTL (N); UNIQUAC (Q); UNIFAC (F); Ideal (I) ? ");
    EXPECT_EQ(choices.letters, "W, N, Q, F, I");
    EXPECT_EQ(choices.retry, language == 1
                                 ? "Enter one of characters W,N,Q,F or I, taking into account the register, and press "
                                   "Enter "
                                 : "Введите одну из букв W,N,Q,F или I с учетом регистра и нажмите Enter ");
  }
  SetInterfaceLanguage(0);
}

}  // namespace
}  // namespace rectify
