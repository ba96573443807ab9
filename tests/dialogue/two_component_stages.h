#pragma once
// The tray state of a solved column of two components and two trays, set
// stage by stage for the tests of what is written from it.

#include "column/tray_state.h"

namespace rectify::testing {

struct TwoComponentStage {
  long double celsius, liquid, vapour, x1, y1;  // component 2 makes up each phase to 1
};

// Stages 0 .. 3: the cube, the two trays and the dephlegmator.
inline void SetStages(TrayStateRecord& s, const TwoComponentStage (&stages)[4]) {
  for (int j = 0; j <= 3; ++j) {
    const TwoComponentStage& stage = stages[j];
    s.TrayTemperature[j] = 1 + stage.celsius / 273.15L;
    s.LiquidFlow[j] = stage.liquid;
    s.VapourFlow[j] = stage.vapour;
    s.LiquidFraction[1][j] = stage.x1;
    s.LiquidFraction[2][j] = 1 - stage.x1;
    s.VapourFraction[1][j] = stage.y1;
    s.VapourFraction[2][j] = 1 - stage.y1;
  }
}

}  // namespace rectify::testing
