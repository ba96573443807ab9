#pragma once
// The texts of a case's values and of its file: the units its ranges are
// shown in, the details of a case file that is not correct, the checkpoint
// that is not kept.

#include "platform/text.h"

namespace rectify::casefile_texts {

// The units of the ranges, after a value.
inline constexpr Text kKilogramPerHour{" kg/hour", " кг/час"};
inline constexpr Text kKilomolePerHour{" kmol/hour", " кмоль/час"};
inline constexpr Text kKgfPerCm2{" kgf/cm2", " кГс/см2"};
inline constexpr Text kPercentUnit{" %", " %"};
inline constexpr Text kMmHg{" mm Hg", " мм рт. ст."};

// On standard error after "Datafile <path> is not correct": the record, its
// field and the value (the file's path, the record number, the field, the
// value), or the bytes the case does not need.
inline constexpr Text kCaseRecordDetail{"{}: record {}, {} = {}", "{}: запись {}, {} = {}"};
inline constexpr Text kCaseRecordNotOfName{"{}: record {}, {} = {} does not match the file's name",
                                           "{}: запись {}, {} = {} не соответствует имени файла"};
// The streams of the steam and of the feeds that contradict the case.
inline constexpr Text kCaseVapourFeedNotSteam{
    "{}: record {}, {} = {} is not the flow of the live steam, SteamFlow",
    "{}: запись {}, {} = {} не равна расходу острого пара SteamFlow"};
inline constexpr Text kCaseNoVapourFeed{"{}: record {}, {} = {}, but only live steam feeds vapour, into the cube",
                                        "{}: запись {}, {} = {}, но пар подается только острым паром в куб"};
inline constexpr Text kCaseFlowWithoutFractions{"{}: record {}, {} = {}, a flow whose fractions sum to 0",
                                                "{}: запись {}, {} = {}, поток с суммой долей 0"};
inline constexpr Text kCaseFileTooLong{"{}: {} bytes after the last record of the case",
                                       "{}: {} байт после последней записи варианта"};
// On the console when the checkpoint keeps nothing: the case file, the
// unknown's index, its value, the bound.
inline constexpr Text kCheckpointRefused{
    "The current approximation is not kept in the file {}: unknown {} = {} lies outside -{} .. {}\n",
    "Текущее приближение не сохранено в файле {}: неизвестная {} = {} вне -{} .. {}\n"};

}  // namespace rectify::casefile_texts
