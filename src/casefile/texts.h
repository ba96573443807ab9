#pragma once
// The texts of a case's values: the units its ranges are shown in.

#include "platform/text.h"

namespace rectify::casefile_texts {

// The units of the ranges, after a value.
inline constexpr Text kKilogramPerHour{" kg/hour", " кг/час"};
inline constexpr Text kKilomolePerHour{" kmol/hour", " кмоль/час"};
inline constexpr Text kKgfPerCm2{" kgf/cm2", " кГс/см2"};
inline constexpr Text kPercentUnit{" %", " %"};
inline constexpr Text kMmHg{" mm Hg", " мм рт. ст."};

}  // namespace rectify::casefile_texts
