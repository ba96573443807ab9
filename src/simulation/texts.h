/*
 * Holds the wording of refusals as pairs, the English text first and the Russian second. The {}
 * marks are filled by position from a list of values, as TrayDesignError does, so both languages
 * of a pair need the same marks in the same order. The short names without marks are the nouns
 * that the general range patterns take in.
 */
#pragma once
// The texts of the solve layer: the refusal of a value of a case built in
// code, of trays as built that the case's column cannot have, and of a
// sweep the case cannot take.

#include "platform/text.h"

namespace rectify::simulation_texts {

// "<what> <value> lies outside <low> .. <high><unit>"
inline constexpr Text kValueOutside{"The {} {} lies outside {} .. {}{}\n", "{} {} лежит вне {} .. {}{}\n"};
// These names start in lower case in English, where "The" precedes them in kValueOutside, and with
// a capital in Russian, where they open the sentence.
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

// Takes the last tray of the offending range, then the tray count: a range 5 .. 12 on 10 trays
// reads "names tray 12, and the column has trays 1 .. 10".
inline constexpr Text kEfficiencyBeyondTrays{"--efficiency names tray {}, and the column has trays 1 .. {}",
                                             "--efficiency называет тарелку {}, а в колонне тарелки 1 .. {}"};
// Four values in this order: the drop per tray, the cube pressure it leads to, and the low and
// high ends of the range held.
inline constexpr Text kCubePressureOutside{
    "with --pressure-drop={} the cube is at {} mm Hg, outside the {} .. {} mm Hg the mixture's data hold",
    "с --pressure-drop={} давление в кубе {} мм рт. ст., вне {} .. {} мм рт. ст. данных смеси"};

// The refusals of a sweep (sweep.h); each begins with the sweep as given.
inline constexpr Text kPerHour{" per hour", " в час"};
// The last two marks touch, so a unit must bring its own leading space, as kPerHour does.
inline constexpr Text kSweepValueOutside{"{}: the {} {} lies outside {} .. {}{}", "{}: {} {} лежит вне {} .. {}{}"};
// The same half-open range as in Admissible: 0 is refused, 1 is accepted.
inline constexpr Text kSweepEfficiencyOutside{"{}: a tray efficiency lies above 0 and not above 1",
                                              "{}: К.П.Д. тарелки больше 0 и не больше 1"};
inline constexpr Text kSweepCount{"{}: COUNT {} lies outside {} .. {} points", "{}: COUNT {} вне {} .. {} точек"};
inline constexpr Text kSweepNotFinite{"{}: FROM and TO are finite numbers", "{}: FROM и TO - конечные числа"};
inline constexpr Text kSweepSteamWithTargets{"{}: the --target options find the steam flow themselves",
                                             "{}: расход пара находят сами цели --target"};
inline constexpr Text kSweepNoSuchTarget{"{}: there is no target {}, the command line gives {} --target",
                                         "{}: нет цели {}, в командной строке --target задан {} раз(а)"};
inline constexpr Text kSweepNoSuchDraw{"{}: there is no draw {}, the case has {} (the distillate among them)",
                                       "{}: нет отбора {}, в варианте их {} (с дистиллятом)"};
inline constexpr Text kSweepNoSuchFeed{"{}: there is no feed {}, the case has {}", "{}: нет питания {}, в варианте их {}"};
inline constexpr Text kSweepDistillateFreed{"{}: the distillate is what the two --target options find",
                                            "{}: дистиллят находят сами две цели --target"};

}  // namespace rectify::simulation_texts
