#include "equilibrium/equilibrium_data.h"

namespace rectify {

EquilibriumParameters Parameters;
EquilibriumWork Equilibrium;

void ResetEquilibrium() {
  Parameters = EquilibriumParameters{};  // releases the UNIFAC tables
  Equilibrium = EquilibriumWork{};
}

}  // namespace rectify
