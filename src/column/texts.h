#pragma once
// The column model's own texts: its stop messages and the stage named in the
// detail of a failure.

#include "platform/text.h"

namespace rectify::column_texts {

// Stops of the tray equations (each with its line break).
inline constexpr Text kNoLatentHeat{"There is no latent heat in the cube of a column\n",
                                    "В кубе колонны нет теплоты парообразования\n"};
inline constexpr Text kZeroHeatScale{"The heat input of a column is zero\n", "Подвод тепла в колонну равен нулю\n"};
inline constexpr Text kZeroFlowScale{"The flow scale of a column is zero\n", "Масштаб расходов колонны равен нулю\n"};

// Before the detail of a property table left on a stage: "stage <j>: ".
inline constexpr Text kDetailStage{"stage ", "ступень "};

}  // namespace rectify::column_texts
