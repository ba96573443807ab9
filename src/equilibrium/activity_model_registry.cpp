/*
 * Finds activity models by their letter, either in the constant table of built-in entries or in a
 * registry that starts as a copy of it and can grow. The free functions that take a letter consult
 * the constant table alone, so a model added through Register is reached only through that
 * registry object.
 */
#include "equilibrium/activity_model_registry.h"

#include <iterator>
#include <stdexcept>

#include "equilibrium/activity_models.h"
#include "equilibrium/parameter_file.h"
#include "equilibrium/unifac.h"

namespace rectify {
namespace {

// The built-in models. The targets of the global search: the level of the
// residual measure at which it stops, in mass units for fewer than 10 trays
// and for 10 and more, then in molar units.
constexpr ActivityModelEntry kBuiltinModels[] = {
    {ActivityModel::Wilson, "Wilson", ReadWilsonParameters, nullptr, WilsonCoefficients, true,
     {6e-06L, 1.55e-06L, 1e-05L, 1.5e-06L}},
    {ActivityModel::Nrtl, "NRTL", ReadNrtlParameters, nullptr, NrtlCoefficients, true,
     {2e-05L, 1.19e-06L, 1e-05L, 1e-07L}},
    {ActivityModel::Uniquac, "UNIQUAC", ReadUniquacParameters, PrepareUniquacLiquid, UniquacCoefficients, false,
     {4e-05L, 2.2e-06L, 4e-06L, 4e-06L}},
    {ActivityModel::Unifac, "UNIFAC", ReadUnifacParameters, PrepareUnifacLiquid, UnifacCoefficients, false,
     {2e-06L, 2e-06L, 2e-05L, 2.2e-06L}},
};

}  // namespace

ActivityModelRegistry ActivityModelRegistry::Builtin() {
  ActivityModelRegistry registry;
  registry.models_.assign(std::begin(kBuiltinModels), std::end(kBuiltinModels));
  return registry;
}

// The scan for a duplicate runs before anything is added, so a refusal leaves the list unchanged.
// Adding may move the vector's storage, so pointers obtained from Find must not be kept across
// this call.
bool ActivityModelRegistry::Register(const ActivityModelEntry& model) {
  // prepareLiquid is not required: the Wilson and NRTL entries leave it null.
  if (model.readParameters == nullptr || model.coefficients == nullptr || model.name.empty()) return false;
  for (const ActivityModelEntry& known : models_) {
    // Either match is enough: a new letter with the name "NRTL" is still refused.
    if (known.method == model.method || known.name == model.name) return false;
  }
  models_.push_back(model);
  return true;
}

const ActivityModelEntry* ActivityModelRegistry::Find(ActivityModel method) const {
  for (const ActivityModelEntry& model : models_) {
    if (model.method == method) return &model;
  }
  return nullptr;
}

// The reference points into the constant table, so it stays valid, unlike a pointer from Find. An
// unknown letter throws here instead of giving null.
const ActivityModelEntry& BuiltinActivityModel(ActivityModel method) {
  for (const ActivityModelEntry& model : kBuiltinModels) {
    if (model.method == method) return model;
  }
  throw std::invalid_argument(std::string("no built-in activity model of the letter ") + static_cast<char>(method));
}

std::string MethodNameOf(ActivityModel method) { return std::string(BuiltinActivityModel(method).name); }

Mixture ReadParameterFile(const PropertyDatabase& db, ActivityModel method, const std::string& directory) {
  // Passing the entry instead of the letter selects the other overload; an unknown letter throws
  // before that overload is entered.
  return ReadParameterFile(db, BuiltinActivityModel(method), directory);
}

Mixture MixtureOfSlots(const PropertyDatabase& db, ActivityModel method, int n,
                       const ComponentArray<std::uint8_t>& slots) {
  return MixtureOfSlots(db, BuiltinActivityModel(method), n, slots);
}

}  // namespace rectify
