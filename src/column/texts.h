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
// Their hints on standard error.
inline constexpr Text kNoLatentHeatHint{"try the other initial profile or another heating-steam pressure",
                                        "попробуйте другое начальное приближение или другое давление греющего пара"};
inline constexpr Text kWithoutInputHint{"give the column heating steam or a feed with a flow above 0",
                                        "задайте колонне греющий пар или питание с расходом больше 0"};

// The stage a failure of its evaluation was met on, before the failure's
// detail or, without one, before its hint: "stage <j>: ".
inline constexpr Text kStagePlace{"stage {}: ", "ступень {}: "};

}  // namespace rectify::column_texts
