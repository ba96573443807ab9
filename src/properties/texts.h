#pragma once
// The messages of the property database, interpolation and backup.

#include <string_view>

#include "platform/text.h"

namespace rectify::properties_texts {

// The lookup messages exist in Russian only and are printed whatever the
// interface language: "свойство <name> отсутствует в базе данных".
inline constexpr std::string_view kUnknownPropertyBefore = "свойство ";
inline constexpr std::string_view kUnknownComponentBefore = "компонент ";
inline constexpr std::string_view kNotInDatabaseAfter = " отсутствует в базе данных\n";

// An interpolation argument outside its table; no line break follows.
inline constexpr Text kOutOfTable{"An output for limits of an interval of values of argument",
                                  "Выход за пределы интервала значений аргумента"};

// "The backup of the file <path> cannot be made", then a line break.
inline constexpr Text kBackupFailedBefore{"The backup of the file ", "Невозможно создать резервную копию файла "};
inline constexpr Text kBackupFailedAfter{" cannot be made\n", "\n"};

}  // namespace rectify::properties_texts
