#pragma once
// Messages of the platform layer: the console's input and output and the
// files. "{}" marks where a value goes (Fill, Say, SayBoth of text.h).

#include "platform/text.h"

namespace rectify::platform_texts {

// On standard error, in both languages (the language may not be chosen yet).
inline constexpr Text kEndOfInput{"end of input while an answer is awaited", "конец ввода при ожидании ответа"};
inline constexpr Text kBadlyFormedNumber{"badly formed number \"{}\"", "неверный формат числа \"{}\""};
// At a terminal, before the prompt comes again, for an answer with a comma,
// and for a number that goes on after a blank ("6 000").
inline constexpr Text kBadlyFormedDecimal{"badly formed number \"{}\": use a point for decimals",
                                          "неверный формат числа \"{}\": дробную часть отделяйте точкой"};
inline constexpr Text kBadlyFormedSpaced{"badly formed number \"{}\": no spaces inside a number",
                                         "неверный формат числа \"{}\": без пробелов внутри числа"};

// An answer line of more bytes than an answer can have: its line, the
// limit and its beginning; at a terminal, the limit.
inline constexpr Text kAnswerLineTooLong{"answer line {} is longer than {} bytes: \"{}\"",
                                         "строка ответов {} длиннее {} байт: \"{}\""};
inline constexpr Text kAnswerTooLong{"the answer is longer than {} bytes", "ответ длиннее {} байт"};
// From a file or a pipe, empty lines where a number is awaited: the line,
// their count, the name of the value asked.
inline constexpr Text kEmptyLines{"answer line {}: {} empty lines in a row where {} is asked",
                                  "строка ответов {}: {} пустых строк подряд там, где спрашивается {}"};
inline constexpr Text kANumber{"a number", "число"};

// The hints that follow those stops from a file or a pipe, in both
// languages like the lines above them.
inline constexpr Text kAnswerLineTooLongHint{"an answer file holds one short answer a line; is it the right file?",
                                             "в файле ответов по одному короткому ответу в строке; тот ли это файл?"};
inline constexpr Text kEmptyLinesHint{"an answer file holds one answer a line: put the number there",
                                      "в файле ответов по одному ответу в строке: поставьте туда число"};
inline constexpr Text kEndOfInputHint{
    "an answer file needs one line for every question, the convergence dialogue's included",
    "в файле ответов нужна строка на каждый вопрос, включая вопросы диалога сходимости"};
inline constexpr Text kBadNumberHint{"write numbers with a point for decimals and no blanks inside: 6000, 0.6, 1e-7",
                                     "числа пишутся с точкой в дробной части и без пробелов: 6000, 0.6, 1e-7"};

// What to try when the column cannot be evaluated where the solvers went
// (a property table left, a bubble point not found, Power of a negative
// base); the column puts the stage before it when no detail names it.
inline constexpr Text kEvaluationHint{
    "try --solver=newton, molar units, the other initial profile or fewer trays",
    "попробуйте --solver=newton, мольные единицы, другое начальное приближение или меньше тарелок"};
// The stage such a failure was met on, before its detail or, without one,
// before the hint: "stage <j>: ".
inline constexpr Text kStagePlace{"stage {}: ", "ступень {}: "};

// Below the open error of a file the run would reach through a symbolic
// link (named) that another user made in a directory every user may write.
inline constexpr Text kForeignLinkHint{
    "the symbolic link {} belongs to another user of a shared directory and is not followed",
    "символическая ссылка {} принадлежит другому пользователю общего каталога и для записи не используется"};

inline constexpr Text kBackupFailed{"The backup of the file {} cannot be made\n",
                                    "Невозможно создать резервную копию файла {}\n"};

}  // namespace rectify::platform_texts
