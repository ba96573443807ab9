/*
 * Forwards to ReadParameterFile with the built-in database, so the folder supplies only the
 * method's parameters.
 */
#include "simulation/mixture_of_folder.h"

#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "properties/builtin_data.h"

namespace rectify {

Mixture ReadMixture(ActivityModel method, const std::string& folder) {
  return ReadParameterFile(BuiltinDatabase(), method, folder);
}

}  // namespace rectify
