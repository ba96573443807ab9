#pragma once
// The column model's own texts: the messages of its errors and their hints.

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

}  // namespace rectify::column_texts
