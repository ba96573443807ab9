#pragma once
// What the method question shows of the models of a registry, in the
// interface language: the choices after the question (" Wilson (W); NRTL
// (N); UNIQUAC (Q); UNIFAC (F) ? "), the letters its refusals list ("W, N,
// Q, F") and the line after a wrong letter ("Enter one of characters W,N,Q
// or F, ...").

#include <string>

#include "equilibrium/activity_model_registry.h"

namespace rectify {

struct MethodChoices {
  std::string question;
  std::string letters;
  std::string retry;
};

// The registry holds two models or more.
MethodChoices MethodChoicesOf(const ActivityModelRegistry& models);

}  // namespace rectify
