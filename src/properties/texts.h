#pragma once
// The messages of the property database, and interpolation.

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

}  // namespace rectify::properties_texts
