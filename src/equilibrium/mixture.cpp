#include "equilibrium/mixture.h"

#include "equilibrium/phase_equilibrium.h"
#include "platform/text.h"
#include "properties/interpolation.h"

namespace rectify {

std::string MethodNameOf(ActivityModel method) {
  switch (method) {
    case ActivityModel::Wilson:
      return "Wilson";
    case ActivityModel::Nrtl:
      return "NRTL";
    case ActivityModel::Uniquac:
      return "UNIQUAC";
    case ActivityModel::Unifac:
      break;
  }
  return "UNIFAC";
}

Mixture MixtureOfSlots(const PropertyDatabase& db, ActivityModel method, int n,
                       const ComponentArray<std::uint8_t>& slots) {
  Mixture mixture;
  static_cast<ComponentProperties&>(mixture) = PropertiesOfSlots(db, n, slots);
  mixture.Method = method;
  mixture.MethodName = MethodNameOf(method);
  for (int i = 1; i <= n; ++i) GroupSums(db.DbRecord[slots[i]], mixture.ComponentR[i], mixture.ComponentQ[i]);
  if (method == ActivityModel::Unifac) mixture.Parameters.Unifac = std::make_unique<UnifacTables>();
  SetBubbleTemperatureSpan(mixture);
  return mixture;
}

}  // namespace rectify
