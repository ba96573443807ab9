#pragma once
// The activity models a run can compute with, each registered in one entry
// (activity_model.h): its letter, its name and parameter file, the reader of
// its parameters, its coefficients and its row of the global search's
// targets. The four built-in models are a constant table; a registry built
// from it takes further models of a caller's own, and is passed to whatever
// looks a model up by its letter. The dialogue asks for a model of the
// built-in registry.

#include <cstdint>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "equilibrium/activity_model.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"

namespace rectify {

class ActivityModelRegistry {
 public:
  // Wilson (W), NRTL (N), UNIQUAC (Q) and UNIFAC (F), in that order.
  static ActivityModelRegistry Builtin();

  // Adds a model after those registered; false, and nothing added, when
  // another has its letter or its name, or it has no reader or no
  // coefficients.
  bool Register(const ActivityModelEntry& model);

  // The model of the letter; none when no model has it.
  const ActivityModelEntry* Find(ActivityModel method) const;
  // The models in the order they were registered.
  const std::vector<ActivityModelEntry>& Models() const { return models_; }

 private:
  std::vector<ActivityModelEntry> models_;
};

// The built-in model of the letter, one of the four; std::invalid_argument
// for any other.
const ActivityModelEntry& BuiltinActivityModel(ActivityModel method);

// The built-in models by their letter, as those of the entries take them:
// the name ("Wilson", "NRTL", "UNIQUAC", "UNIFAC", that of the parameter
// file too), the parameter file of <directory> (parameter_file.h) and the
// mixture of database slots (mixture.h).
std::string MethodNameOf(ActivityModel method);
Mixture ReadParameterFile(const PropertyDatabase& db, ActivityModel method, const std::string& directory);
Mixture MixtureOfSlots(const PropertyDatabase& db, ActivityModel method, int n,
                       const ComponentArray<std::uint8_t>& slots);

}  // namespace rectify
