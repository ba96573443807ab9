#pragma once
// The column model's own texts: its stop messages and the progress line of
// the global search.

#include "platform/text.h"

namespace rectify::column_texts {

// Stops of the tray equations (each with its line break).
inline constexpr Text kNoLatentHeat{"There is no latent heat in the cube of a column\n",
                                    "В кубе колонны нет теплоты парообразования\n"};
inline constexpr Text kZeroHeatScale{"The heat input of a column is zero\n", "Подвод тепла в колонну равен нулю\n"};
inline constexpr Text kZeroFlowScale{"The flow scale of a column is zero\n", "Масштаб расходов колонны равен нулю\n"};

// Before the detail of a property table left on a stage: "stage <j>: ".
inline constexpr Text kDetailStage{"stage ", "ступень "};

// The last line of a residual table cut to the screen: "… <N> more stages".
inline constexpr Text kMoreStagesBefore{"… ", "… не показано тарелок: "};
inline constexpr Text kMoreStagesAfter{" more stages", ""};

// Progress line of the global search: iteration count and residual measure.
inline constexpr Text kProgressIteration{" number of iteration ", " число итераций "};
inline constexpr Text kProgressDiscrepancy{"; mean-square discrepancy ", "; среднеквадратичная невязка "};

}  // namespace rectify::column_texts
