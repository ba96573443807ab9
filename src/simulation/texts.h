#pragma once
// The texts of the solve layer: the refusal of a value of a case built in
// code, and of trays as built that the case's column cannot have.

#include "platform/text.h"

namespace rectify::simulation_texts {

// "<what> <value> lies outside <low> .. <high><unit>"
inline constexpr Text kValueOutside{"The {} {} lies outside {} .. {}{}\n", "{} {} лежит вне {} .. {}{}\n"};
inline constexpr Text kTrayCount{"tray count", "Число тарелок"};
inline constexpr Text kSteamFlow{"heating-steam flow", "Расход греющего пара"};
inline constexpr Text kSteamPressure{"heating-steam pressure", "Давление греющего пара"};
inline constexpr Text kStage{"stage", "Ступень"};
inline constexpr Text kFeedFlow{"feed flow", "Расход питания"};
inline constexpr Text kPercentage{"percentage of a feed", "Процент компонента в питании"};
inline constexpr Text kDrawFlow{"draw flow", "Расход отбора"};
inline constexpr Text kColumnPressure{"column pressure", "Давление в колонне"};
inline constexpr Text kFeedCount{"count of feeds", "Число питаний"};
inline constexpr Text kDrawCount{"count of draws", "Число отборов"};

inline constexpr Text kEfficiencyBeyondTrays{"--efficiency names tray {}, and the column has trays 1 .. {}",
                                             "--efficiency называет тарелку {}, а в колонне тарелки 1 .. {}"};
inline constexpr Text kCubePressureOutside{
    "with --pressure-drop={} the cube is at {} mm Hg, outside the {} .. {} mm Hg the mixture's data hold",
    "с --pressure-drop={} давление в кубе {} мм рт. ст., вне {} .. {} мм рт. ст. данных смеси"};

}  // namespace rectify::simulation_texts
