#pragma once
// One stage of the column for the liquid on it: bubble point, vapour leaving
// the stage (Murphree efficiency), and the specific enthalpies of the stage
// liquid (hL), of its feed taken as liquid at the stage temperature (hF) and
// of the vapour leaving it (hV), in kJ/kg or kJ/kmol.

#include <cstdint>

namespace rectify {

// Stage j needs the vapour fractions of stage j - 1: call in ascending order.
void StageEnthalpies(std::uint16_t j, long double& hL, long double& hF, long double& hV);

}  // namespace rectify
