#pragma once
// The messages of the solvers: the inversion's stop and the convergence
// dialogue of the global method. (The Newton solver reports its failures to
// the run sequence, which prints them: it knows what the screen shows.)

#include <string_view>

#include "platform/text.h"

namespace rectify::solvers_texts {

// English only, whatever the interface language.
inline constexpr std::string_view kMatrixIsSingular = "matrix is singular\n";

// The convergence dialogue. Every piece ends without a line break: the user
// answers on the same line.
inline constexpr Text kSaveQuestion1{"Too slow convergence of a method. Wish to keep the current values of",
                                     "Слишком медленная сходимость метода. Желаете сохранить текущие значения"};
inline constexpr Text kSaveQuestion2{" initial approximation in a file to continue calculations later (1) ",
                                     " начальных приближений в файле, чтобы продолжить вычисления позже (1) "};
inline constexpr Text kSaveQuestion3{" or to change value of a convergence constant (2) ? ",
                                     " или изменить значение константы сходимости (2) ? "};
inline constexpr Text kRecommendation1{"Too slow convergence of the method. We recommend to change value",
                                       "Слишком медленная сходимость метода. Рекомендуем изменить значение"};
inline constexpr Text kRecommendation2{" constants of convergence. ", " константы сходимости. "};
// ... <constant, 5 wide, 3 decimals>) ?
inline constexpr Text kConstantQuestion{"Enter new value of convergence constant (the current value ",
                                        "Введите новое значение константы сходимости (текущее значение "};
inline constexpr Text kConstantQuestionEnd{") ? ", ") ? "};
// ... <budget, no leading blanks>) ? ; the English text ends with two blanks.
inline constexpr Text kBudgetQuestion1{
    "Set number of iterations before the following change of value of a constant",
    "Задайте число итераций до следующего изменения значения константы"};
inline constexpr Text kBudgetQuestion2{" convergence (the current value of number of iterations ",
                                       " сходимости (текущее значение числа итераций "};
inline constexpr Text kBudgetQuestionEnd{") ?  ", ") ? "};

}  // namespace rectify::solvers_texts
