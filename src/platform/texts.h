#pragma once
// Messages of the platform layer: the console's input and output and the
// files. "{}" marks where a value goes (Fill, Say, SayBoth of text.h).

#include "platform/text.h"

namespace rectify::platform_texts {

// On standard error, in both languages (the language may not be chosen yet).
inline constexpr Text kEndOfInput{"end of input while an answer is awaited", "конец ввода при ожидании ответа"};
inline constexpr Text kBadlyFormedNumber{"badly formed number \"{}\"", "неверный формат числа \"{}\""};
// At a terminal, before the prompt comes again, for an answer with a comma.
inline constexpr Text kBadlyFormedDecimal{"badly formed number \"{}\": use a point for decimals",
                                          "неверный формат числа \"{}\": дробную часть отделяйте точкой"};

inline constexpr Text kBackupFailed{"The backup of the file {} cannot be made\n",
                                    "Невозможно создать резервную копию файла {}\n"};

}  // namespace rectify::platform_texts
