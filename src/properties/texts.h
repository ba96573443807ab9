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

// The line on standard error that follows the range message of a property
// table: "[stage <j>: ]<quantity>[ of <component>] needed at <value> <unit>,
// table ends at <end> <unit>" ("starts at" below the table); the column puts
// "stage <j>: " before it (column/texts.h).
struct QuantityName {
  std::string_view property;  // the lookup key
  Text name;
};
inline constexpr QuantityName kQuantityNames[] = {
    {"density", {"liquid density", "плотность жидкости"}},
    {"vap_press", {"vapour pressure", "давление пара"}},
    {"enthalp_l", {"liquid enthalpy", "энтальпия жидкости"}},
    {"enthalp_v", {"vapour enthalpy", "энтальпия пара"}},
    {"enthalp_c", {"heating-steam condensate enthalpy", "энтальпия конденсата греющего пара"}},
    {"enthalp_s", {"heating-steam enthalpy", "энтальпия греющего пара"}},
};
inline constexpr Text kDetailOf{" of ", " для "};
inline constexpr Text kDetailNeededAt{" needed at ", " требуется при "};
inline constexpr Text kDetailTableEnds{", table ends at ", ", таблица кончается на "};
inline constexpr Text kDetailTableStarts{", table starts at ", ", таблица начинается с "};
inline constexpr Text kDetailCelsius{" °C", " °C"};
inline constexpr Text kDetailSteamPressure{" kgf/cm²", " кгс/см²"};

}  // namespace rectify::properties_texts
