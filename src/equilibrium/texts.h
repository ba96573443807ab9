#pragma once
// Messages of the phase-equilibrium subsystem. The file messages take the
// full path of the parameter file between their two parts.

#include <string_view>

#include "platform/text.h"

namespace rectify::equilibrium_texts {

// Printed in Russian whatever the interface language.
inline constexpr std::string_view kPowerFailure = "Ошибка в функции: Power";

// "File <path> is not retrieved": before + path + after.
inline constexpr Text kFileNotFoundBefore{"File ", "Файл "};
inline constexpr Text kFileNotFoundAfter{" is not retrieved", " не найден"};
// Its hint: the file, the directory, the method's name, the file again.
inline constexpr Text kFileNotFoundHint{
    "{} is looked for in the current directory, {}; \"rectify-files build {}.txt {}\" makes it from its text source",
    "{} ищется в текущем каталоге {}; его строит из текстового описания \"rectify-files build {}.txt {}\""};

// "Datafile <path> is not complete" / "... is not correct": kDatafile + path + verdict.
inline constexpr Text kDatafile{"Datafile ", "Файл данных "};
inline constexpr Text kNotComplete{" is not complete\n", " не полный\n"};
inline constexpr Text kNotCorrect{" is not correct\n", " некорректен\n"};
inline constexpr Text kDatafileHint{"\"rectify-files dump {}\" shows what the file holds",
                                    "что записано в файле, показывает \"rectify-files dump {}\""};

inline constexpr Text kBubblePointNotFound{"The bubble point of a liquid on a tray is not found",
                                           "Температура кипения жидкости на тарелке не найдена"};

}  // namespace rectify::equilibrium_texts
