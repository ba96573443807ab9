/*
 * Holds the wording that rectify-files shows: usage lines, help, errors, warnings and the labels
 * of its pictures. A Text pairs the English wording with the Russian one, and the caller supplies
 * the values for "{}" as a list, as ReadWholeFile does with SayBoth(tooLarge, {path, limit}). A
 * change in the number or order of the placeholders therefore needs the same change where the
 * message is used. The usage constants leave out the word "usage: ", because UsageError and
 * HelpText put it in front themselves, and they stand above HelpText because it uses them.
 */
#pragma once
// Messages of rectify-files. The tool has no language question, so every
// message on standard error carries both languages, "English / Russian", like
// the program's own messages on standard error. "{}" marks where a value goes.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace rectify::files {

namespace texts {

// The usage line of each command, the one that follows a usage error of it,
// and the usage line of the tool as a whole.
inline constexpr std::string_view kBuildUsage = "rectify-files build [--force] SOURCE.txt OUT.dat";
// The bar makes --method and --case alternatives, and --components stands inside the --case
// bracket because only a case file lacks a stored component count. The Russian part of kHelpBody
// repeats this line by hand, so a new option has to be added there too.
inline constexpr std::string_view kDumpUsage =
    "rectify-files dump [--method Wilson|NRTL|UNIQUAC|UNIFAC | --case [--components N]] FILE.dat";
// The adjacent literals are joined by the compiler with nothing between them, so the blank before
// the closing quote of the first piece is what separates "[--lang en|ru]" from "[-o OUT.svg]".
inline constexpr std::string_view kPlotUsage =
    "rectify-files plot Trayex.csv|Trayex.sweep.csv [COLUMN...] [--summary Trayex.summary.csv] [--lang en|ru] "
    "[-o OUT.svg]";
inline constexpr std::string_view kSummaryUsage = "rectify-files summary Trayex.csv [--summary Trayex.summary.csv]";
inline constexpr std::string_view kAnswersUsage = "rectify-files answers CASEFILE.dat [--lang en|ru]";
// HelpText leaves this short form out, since it lists the full line of each command instead. A new
// command has to be added here by name, as well as to the list in HelpText.
inline constexpr std::string_view kToolUsage = "rectify-files build|dump|plot|summary|answers ... | --help | --version";

// The help text after the usage lines of the commands.
inline constexpr std::string_view kHelpBody =
    "       rectify-files --help | --version\n"
    "\n"
    "  build  turns the text description SOURCE.txt of an interaction-parameter\n"
    "         file into the binary file OUT.dat the program reads (Wilson.dat,\n"
    "         NRTL.dat, UNIQUAC.dat or UNIFAC.dat). OUT.dat is replaced only when\n"
    "         the whole source is correct; the old one is kept as OUT.dat.bak. An\n"
    "         OUT.dat not named after the source's method is refused unless\n"
    "         --force is given. SOURCE.txt may be any readable stream (/dev/stdin).\n"
    "  dump   prints a binary file as text on standard output: a parameter file\n"
    "         as a source that build turns into the same file again, a case data\n"
    "         file (such as WMrd.dat) record by record. Files named Wilson.dat,\n"
    "         NRTL.dat, UNIQUAC.dat and UNIFAC.dat are parameter files, every other\n"
    "         file is a case file, unless --method or --case says otherwise. A case\n"
    "         file does not store its component count: it is deduced from the tray\n"
    "         count and the length, or given with --components.\n"
    "  plot   draws the results table Trayex.csv that rectify writes beside its\n"
    "         report as an SVG picture: temperature and the liquid and vapour\n"
    "         fractions against the stage, feeds and draws marked, in the\n"
    "         language of the run (--lang en|ru chooses). The table of a sweep,\n"
    "         Trayex.sweep.csv, it draws as the COLUMNs named (by default the\n"
    "         distillate's fractions) against the swept value, a panel for each\n"
    "         quantity, a point not solved a gap. It goes to OUT.svg, by\n"
    "         default the table's name with .svg (-o - for standard output); the\n"
    "         old one is kept as OUT.svg.bak.\n"
    "  summary  prints the case and the products of a results table (flows,\n"
    "         compositions, recoveries, heats, reflux ratio) as aligned text.\n"
    "  Both read the summary Trayex.summary.csv beside the table (the table's\n"
    "         name with .summary.csv in place of .csv or .sweep.csv), or the one\n"
    "         --summary names.\n"
    "  answers  prints the answers that type the case of a case data file (such\n"
    "         as WMrl.dat) in a folder without it, one a line: rectify < FILE then\n"
    "         solves the same column from the initial profile. The parameter file\n"
    "         of its method beside it gives the mixture. The profile question is\n"
    "         answered 1, the saving question n, the report question y, the\n"
    "         language question as --lang says (en by default). The convergence\n"
    "         dialogue of the search gets no answers: add those of the run after\n"
    "         the saving answer, or replay with rectify --solver=newton.\n"
    "\n"
    "exit status: 0 done; 1 bad source or bad file; 64 a wrong command line;\n"
    "100, 101, 102 a file that cannot be read, written or opened.\n"
    "\n"
    "использование: rectify-files build [--force] ИСХОДНЫЙ.txt ФАЙЛ.dat\n"
    "               rectify-files dump [--method Wilson|NRTL|UNIQUAC|UNIFAC | --case [--components N]] ФАЙЛ.dat\n"
    "               rectify-files plot Trayex.csv|Trayex.sweep.csv [СТОЛБЕЦ...] [--summary Trayex.summary.csv] [--lang en|ru] [-o ФАЙЛ.svg]\n"
    "               rectify-files summary Trayex.csv [--summary Trayex.summary.csv]\n"
    "               rectify-files answers ФАЙЛ.dat [--lang en|ru]\n"
    "  build  строит из текстового описания двоичный файл параметров;\n"
    "  dump   печатает двоичный файл параметров (как исходный текст для build)\n"
    "         или файл данных варианта (по записям);\n"
    "  plot   рисует таблицу результатов Trayex.csv в виде SVG (температура и\n"
    "         составы фаз по ступеням) на языке расчёта (--lang en|ru задаёт язык),\n"
    "         таблицу расчёта по параметру Trayex.sweep.csv - выбранные столбцы\n"
    "         против значения параметра;\n"
    "  summary  печатает сводку таблицы результатов;\n"
    "         сводку оба берут из Trayex.summary.csv рядом с таблицей или из --summary;\n"
    "  answers  печатает ответы, которыми вводится вариант из файла данных\n"
    "         варианта (по одному в строке), для rectify < ФАЙЛ.\n"
    "код завершения: 0 готово; 1 ошибка в исходном тексте или в файле; 64 ошибка\n"
    "в вызове; 100, 101, 102 файл не читается, не записывается или не открывается.\n";

// --help: the usage lines of the commands, then the body.
inline std::string HelpText() {
  std::string help;
  // Seven characters, the width of the indent that takes its place after the first line. A
  // string_view is enough here, because both values are literals that live as long as the program.
  std::string_view lead = "usage: ";
  // The braced list becomes a std::initializer_list<std::string_view>, which is why that header is
  // included. The order of the list is the order of the lines in the help, and a usage constant
  // missing from it is missing from the English usage lines of --help.
  for (const std::string_view usage : {kBuildUsage, kDumpUsage, kPlotUsage, kSummaryUsage, kAnswersUsage}) {
    help += lead;
    help += usage;
    help += '\n';
    // From the second turn on, seven blanks keep the commands in one column: "usage: rectify-files
    // build ..." is followed by "       rectify-files dump ...". kHelpBody opens with the same
    // seven blanks, so its "--help | --version" line continues that column. A change of the lead
    // has to be made in both places.
    lead = "       ";
  }
  // The body is copied into a std::string first, because before C++26 operator+ does not join a
  // std::string and a string_view.
  return help + std::string(kHelpBody);
}

// Usage.
inline constexpr Text kUnknownCommand{"unknown command \"{}\"", "неизвестная команда \"{}\""};
inline constexpr Text kWrongArguments{"wrong arguments of \"{}\"", "неверные аргументы команды \"{}\""};
inline constexpr Text kUnknownOption{"unknown option \"{}\"", "неизвестный параметр \"{}\""};
// The limit 4 is typed into both languages here, as it is in kTooManyComponents and kBadCount. The
// size limits in tool_io.cpp come from kMaxComponents instead, so a change of that constant does
// not reach these texts.
inline constexpr Text kBadComponentOption{"--components takes a component count 1 .. 4, not \"{}\"",
                                          "--components требует число компонентов 1 .. 4, а не \"{}\""};

// The source text: the place is "<file>:<line>: " before each of these.
inline constexpr Text kUnknownKeyword{"unknown keyword \"{}\" (expected {})",
                                      "неизвестное ключевое слово \"{}\" (ожидается {})"};
// The "twice" messages for source lines name the line of the first entry, while the place in front
// of the message is that of the second. The reader of a source must therefore remember the line
// number of what it has accepted, not just that it was given.
inline constexpr Text kMethodTwice{"the method is given twice (first at line {})",
                                   "метод задан дважды (впервые в строке {})"};
inline constexpr Text kUnknownMethod{"unknown method \"{}\" (Wilson, NRTL, UNIQUAC or UNIFAC)",
                                     "неизвестный метод \"{}\" (Wilson, NRTL, UNIQUAC или UNIFAC)"};
// With kBeforeComponents this states the order a source must keep: the method line first, then the
// components line, then the lines that depend on them. Those later lines need both, since their
// parameters belong to one method and their names to one mixture.
inline constexpr Text kBeforeMethod{"\"{}\" comes before the method line", "\"{}\" стоит до строки метода"};
inline constexpr Text kComponentsTwice{"the components are given twice (first at line {})",
                                       "компоненты заданы дважды (впервые в строке {})"};
inline constexpr Text kBeforeComponents{"\"{}\" comes before the components line",
                                        "\"{}\" стоит до строки компонентов"};
inline constexpr Text kNoComponentNames{"no component names after \"components\"",
                                        "после \"components\" не названы компоненты"};
// The value is the count found, so five names give "more than 4 components (N = 5, N > 4)". The
// second half repeats the rule that was broken and is fixed text.
inline constexpr Text kTooManyComponents{"more than 4 components (N = {}, N > 4)",
                                         "больше 4 компонентов (N = {}, N > 4)"};
// For a name the tool does not know in any mixture; the second value is the list of names it does
// know. A known name that this source did not list among its components is the case of
// kNotInMixture, which shows the mixture's own components instead.
inline constexpr Text kUnknownComponent{"unknown component \"{}\" (known: {})",
                                        "неизвестный компонент \"{}\" (известны: {})"};
inline constexpr Text kComponentTwice{"component \"{}\" is named twice", "компонент \"{}\" назван дважды"};
inline constexpr Text kNotInMixture{"\"{}\" is not a component of this mixture (components: {})",
                                    "\"{}\" не входит в смесь (компоненты: {})"};
// The values are the keyword, the method it belongs to and the method of this source, in that
// order. Swapping the last two would still read well but would tell the user the opposite.
inline constexpr Text kWrongMethodParameter{"\"{}\" lines belong to {}, this source is {}",
                                            "строки \"{}\" относятся к методу {}, а этот текст для {}"};
inline constexpr Text kPairTwice{"{} of the pair {} {} given twice (first at line {})",
                                 "{} пары {} {} задан дважды (впервые в строке {})"};
inline constexpr Text kBadForm{"expected the form \"{}\"", "ожидается вид \"{}\""};
// Both counts follow a label in the Russian text, so one noun form serves for 1, 2 or 5 values.
// The English text covers the same cases with "value(s)".
inline constexpr Text kValueCount{"expected {} value(s) after \"=\", found {}",
                                  "после \"=\" ожидается значений: {}, найдено: {}"};
inline constexpr Text kNotANumber{"value \"{}\" is not a number", "значение \"{}\" не является числом"};
inline constexpr Text kOutOfRange{"value \"{}\" is out of range", "значение \"{}\" вне допустимого диапазона"};
// The last example, 6, has no letter, so a main-group number alone also counts as a group. The
// range 0 .. 255 is that of one unsigned byte.
inline constexpr Text kBadGroup{"\"{}\" is not a group (main-group number 0 .. 255 and subgroup letter: 1A, 1B, 6)",
                                "\"{}\" не группа (номер основной группы 0 .. 255 и буква подгруппы: 1A, 1B, 6)"};
inline constexpr Text kGroupTwice{"group {} is defined twice (first at line {})",
                                  "группа {} задана дважды (впервые в строке {})"};
inline constexpr Text kTooManyGroups{"more than 10 mixture groups (G > 10)", "больше 10 групп смеси (G > 10)"};
inline constexpr Text kUnknownGroup{"unknown group {} (define it first with a \"group\" line)",
                                    "неизвестная группа {} (сначала задайте её строкой \"group\")"};
inline constexpr Text kSlotTwice{"group {} is given twice for {} (first at line {}); give it once with its multiplicity",
                                 "группа {} задана дважды для {} (впервые в строке {}); задайте её один раз с кратностью"};
// Zero lies inside the range, so this message does not cover a component whose groups all have
// multiplicity 0. That is left to kZeroMultiplicity: 0 and 0 sum to zero and are refused there,
// while 0 and 2 sum to 2 and are not.
inline constexpr Text kBadMultiplicity{"multiplicity \"{}\" is not an integer 0 .. 255",
                                       "кратность \"{}\" не целое число 0 .. 255"};
// The upper end is the same 10 that kTooManyGroups gives for the groups of a mixture and
// kBadGroupCount for a count in a binary file. The number is typed into each text, so all of them
// have to change together.
inline constexpr Text kBadSlotNumber{"slot number \"{}\" is not an integer 1 .. 10",
                                     "номер группы \"{}\" не целое число 1 .. 10"};
inline constexpr Text kFractionsTwice{"the fractions of {} are given twice (first at line {})",
                                      "доли групп {} заданы дважды (впервые в строке {})"};
inline constexpr Text kPureTwice{"pure-a {} {} {} is given twice (first at line {})",
                                 "pure-a {} {} {} задан дважды (впервые в строке {})"};

// The source as a whole (no line, or the line of the item named).
inline constexpr Text kNoMethod{"the source has no \"method\" line", "в тексте нет строки \"method\""};
inline constexpr Text kNoComponents{"the source has no \"components\" line", "в тексте нет строки \"components\""};
// Applies to UNIFAC alone, whose parameters are given by group; a source for one of the other
// methods needs no "group" line.
inline constexpr Text kNoGroups{"a UNIFAC source needs at least one \"group\" line",
                                "тексту для UNIFAC нужна хотя бы одна строка \"group\""};
inline constexpr Text kNoSlots{"{} has no \"slot\" lines", "у {} нет строк \"slot\""};
inline constexpr Text kZeroMultiplicity{"the group multiplicities of {} sum to zero",
                                        "сумма кратностей групп {} равна нулю"};
inline constexpr Text kFractionCount{"{} fractions given for {}, which has {} group slots",
                                     "для {} задано долей: {}, а групп у него {}"};
// The component goes in twice, once in the quoted pure-a line and once as the subject of the
// sentence, so there are five values: three for the line, then the component and its number of
// group slots.
inline constexpr Text kPureOutside{"pure-a {} {} {}: {} has only {} group slots",
                                   "pure-a {} {} {}: у {} всего групп {}"};

// Warnings: the file is still built.
inline constexpr Text kSlotQDiffers{"warning: Q {} of group {} in {} differs from the mixture group's Q {}",
                                    "предупреждение: Q {} группы {} в {} отличается от Q группы смеси {}"};
// The word "warning" is part of the text in each language, so the caller must not add its own. The
// condition is the same as for kOutputName below: --force turns that refusal into this warning,
// and the two wordings should stay in step.
inline constexpr Text kOutputNameForced{"warning: the program reads {} parameters only from a file named {}",
                                        "предупреждение: программа читает параметры {} только из файла {}"};
// Refused unless --force: the program would take the numbers for another method's.
inline constexpr Text kOutputName{"the program reads {} parameters only from a file named {} (--force builds it all the same)",
                                  "программа читает параметры {} только из файла {} (--force строит его всё равно)"};

// Dump.
inline constexpr Text kNotAParameterFile{"{} is not a parameter file the program reads: {}",
                                         "{} не является файлом параметров, который читает программа: {}"};
// Worded without a file name, so that it can stand as the reason after the colon of
// kNotAParameterFile. kBadRecordGroupCount names the component as well, because there each
// component has a count of its own.
inline constexpr Text kBadCount{"component count {} outside 1 .. 4", "число компонентов {} вне 1 .. 4"};
inline constexpr Text kBadGroupCount{"group count {} outside 1 .. 10", "число групп {} вне 1 .. 10"};
inline constexpr Text kBadRecordGroupCount{"component {} has a group count {} outside 1 .. 10",
                                           "у компонента {} число групп {} вне 1 .. 10"};
inline constexpr Text kBadSelection{"selection character {} of component {} is not 1 .. 4",
                                    "символ выбора {} компонента {} не 1 .. 4"};
// The size found comes first and the size needed second. The text speaks of a file that is too
// short, so it does not fit one that is longer than its layout.
inline constexpr Text kFileShort{"the file has {} bytes; a complete file needs {}",
                                 "в файле {} байт; полному файлу нужно {}"};
// Dump promises a source that build turns into the same file again. A binary file can hold what a
// source may not say, such as a group that appears twice, which build refuses with kGroupTwice or
// kSlotTwice; printing it anyway would give a text that build rejects.
inline constexpr Text kNotExpressible{"{} cannot be written as a source: {}",
                                      "{} нельзя записать исходным текстом: {}"};
inline constexpr Text kSlotSelectedTwice{"database slot {} is selected twice", "слот базы данных {} выбран дважды"};
inline constexpr Text kMixtureGroupTwice{"mixture group {} appears twice", "группа смеси {} встречается дважды"};
inline constexpr Text kRecordGroupTwice{"group {} appears twice in component {}",
                                        "группа {} встречается дважды в компоненте {}"};
inline constexpr Text kSlotNotInMixture{"group {} of component {} is not a mixture group",
                                        "группа {} компонента {} не входит в группы смеси"};
// Gives a byte position because a binary file has no lines to point to. It concerns an infinity or
// a NaN, bit patterns that a floating-point field can hold.
inline constexpr Text kNotFinite{"the value at byte {} is not a finite number",
                                 "значение в байте {} не является конечным числом"};
// For the case where the component count is deduced and none agrees with the file. When one
// particular count is being judged, kCaseIncomplete names that N.
inline constexpr Text kCaseFitsNoN{"{} fits no component count: {}", "{} не подходит ни к какому числу компонентов: {}"};
// Without the header records there is no tray count to deduce the components from. The number
// shown is in bytes although the limit is in records; one record takes kCaseRecordBytes.
inline constexpr Text kCaseTooShort{"{} is shorter than the 8 header records of a case file ({} bytes)",
                                    "{} короче 8 заголовочных записей файла варианта ({} байт)"};
inline constexpr Text kCaseIncomplete{"{} is not a complete case file for N = {}: {}",
                                      "{} не является полным файлом варианта для N = {}: {}"};

// A file larger than any the tool reads as that kind: the file, the limit in bytes.
inline constexpr Text kCaseFileTooLarge{"{}: more than {} bytes, larger than any case file",
                                        "{}: больше {} байт, больше любого файла варианта"};
// LargestParameterFileBytes works the limit out for the given method with the most components and
// groups, so the number shown can differ from one method to another. The text says "of its method"
// for that reason.
inline constexpr Text kParameterFileTooLarge{"{}: more than {} bytes, larger than any parameter file of its method",
                                             "{}: больше {} байт, больше любого файла параметров этого метода"};
// The 4 MiB are typed in beside the placeholder. They match kLargestTextBytes, 4 << 20 = 4194304,
// and have to be changed with it. ReadWholeFile refuses only what is longer, so a text of exactly
// 4194304 bytes is still read.
inline constexpr Text kTextTooLarge{"{}: more than {} bytes (4 MiB), larger than any text the tool reads",
                                    "{}: больше {} байт (4 МиБ), больше любого текста, который читает программа"};

// The results table Trayex.csv (plot, summary): the place is "<file>:<line>: ".
inline constexpr Text kCsvOpenQuote{"a quoted field is not closed", "кавычки поля не закрыты"};
inline constexpr Text kCsvNoHeader{"no header row: this is not a results table of rectify",
                                   "нет строки заголовков: это не таблица результатов rectify"};
// {} the layout that is read.
inline constexpr Text kCsvFirstLayout{
    "a table of the first layout (\"# key = value\" lines before the header); this tool reads \"{}\": the table "
    "with its header on line 1 and the summary beside it in Trayex.summary.csv; run the case again to write them",
    "таблица первого формата (строки \"# ключ = значение\" перед заголовком); программа читает \"{}\": таблицу "
    "с заголовком в строке 1 и сводку рядом с ней в Trayex.summary.csv; рассчитайте вариант заново"};
// The expected header is quoted literally and must match what the reader of the summary compares
// with. The message tells a wrong kind of table from a summary whose format row is not accepted,
// which is the case of kSummaryFormat.
inline constexpr Text kSummaryNoHeader{"the header row is not \"quantity,value,unit\": this is not the summary of a results table",
                                       "строка заголовков не \"quantity,value,unit\": это не сводка таблицы результатов"};
// {} the format found, {} the one that is read.
inline constexpr Text kSummaryFormat{"the format row holds \"{}\" where \"format,{},\" or \"format,{},\" is read",
                                     "в строке формата \"{}\", а читается \"format,{},\" или \"format,{},\""};
// The table and its summary are separate files, so one of them can be left over from another run.
// The count from the summary goes first, the one from the table second.
inline constexpr Text kSummaryStages{"the summary has {} trays, the table {} stages",
                                     "в сводке тарелок {}, а в таблице ступеней {}"};
inline constexpr Text kCsvNoStageColumn{"the header row does not start with \"stage\"",
                                        "строка заголовков не начинается с \"stage\""};
// The count of the row comes first, that of the header second: a row of 9 fields under a header of
// 10 gives "9 fields where the header has 10".
inline constexpr Text kCsvFieldCount{"{} fields where the header has {}", "полей {}, а в заголовке {}"};
// The stage found is quoted because it is shown as the file has it and need not be a number; the
// expected one is a plain number. A row 4 straight after row 2 gives: stage "4" where stage 3
// comes next. kCsvPointOrder works the same way for a sweep.
inline constexpr Text kCsvStageOrder{"stage \"{}\" where stage {} comes next",
                                     "ступень \"{}\" там, где должна быть ступень {}"};
inline constexpr Text kCsvTooFewStages{"fewer than two stages", "меньше двух ступеней"};
// The table of a sweep, Trayex.sweep.csv.
inline constexpr Text kCsvNoPointColumn{"the header row does not start with \"point\"",
                                        "строка заголовков не начинается с \"point\""};
inline constexpr Text kCsvPointOrder{"point \"{}\" where point {} comes next",
                                     "точка \"{}\" там, где должна быть точка {}"};
inline constexpr Text kCsvNoPoints{"no points", "нет точек"};
inline constexpr Text kCsvTooManyPoints{"more than {} points, more than a sweep of rectify has",
                                        "больше {} точек, больше, чем бывает в расчете rectify по параметру"};
inline constexpr Text kCsvTooManyStages{"more than {} stages, more than a column of rectify has",
                                        "больше {} ступеней, больше, чем бывает в колонне rectify"};
// A field that a terminal or an SVG cannot take as it is: the byte (two
// hexadecimal digits), the field as a message shows it.
inline constexpr Text kCsvControlCharacter{"a control character (0x{}) in \"{}\"",
                                           "управляющий символ (0x{}) в \"{}\""};
// The "0x" is already in the text, so only the two hexadecimal digits go in. A byte FF, which
// never occurs in UTF-8, is shown as 0xFF. An SVG is XML, and a parser must reject a document with
// bytes that its encoding does not allow.
inline constexpr Text kCsvNotUtf8{"a byte 0x{} that is not UTF-8 in \"{}\"", "байт 0x{} не в кодировке UTF-8 в \"{}\""};
// The field comes first and its column second, the same order as in kCsvOutOfRange. That one is
// for a field that is a number but too large for the picture; SweepPlot sets the bound at 1e12 in
// magnitude.
inline constexpr Text kCsvNotANumber{"\"{}\" in column \"{}\" is not a number",
                                     "\"{}\" в столбце \"{}\" не является числом"};
inline constexpr Text kCsvNoColumn{"no column \"{}\" in the header", "в заголовке нет столбца \"{}\""};
// The value, its column, the ends of the range the picture takes.
inline constexpr Text kCsvOutOfRange{"{} in column \"{}\" lies outside {} .. {}",
                                     "{} в столбце \"{}\" вне {} .. {}"};

// The picture, in the language of its run.
inline constexpr Text kPlotTemperature{"temperature", "температура"};
inline constexpr Text kPlotComposition{"composition", "состав"};
inline constexpr Text kPlotFractionAxis{"fraction [{}]: x liquid, y vapour", "доля [{}]: x жидкость, y пар"};
inline constexpr Text kPlotStage{"stage", "ступень"};
inline constexpr Text kPlotCube{"cube", "куб"};
inline constexpr Text kPlotDephlegmator{"dephlegmator", "дефлегматор"};
// The value is the component's name, and the leading x or y is what kPlotFractionAxis explains as
// liquid and vapour.
inline constexpr Text kPlotLiquid{"x {}, liquid", "x {}, жидкость"};
inline constexpr Text kPlotVapour{"y {}, vapour", "y {}, пар"};
inline constexpr Text kPlotLiveSteam{"live steam", "острый пар"};
inline constexpr Text kPlotFeed{"feed", "питание"};
inline constexpr Text kPlotDraw{"draw", "отбор"};
inline constexpr Text kPlotDistillate{"distillate", "дистиллят"};
inline constexpr Text kPlotBottoms{"bottoms", "кубовый остаток"};
// "Wilson: comp.1 (ethanol) – comp.2 (water), 8 trays, 760 mm Hg"
inline constexpr Text kPlotTitle{"{}: {}, {} trays, {} mm Hg", "{}: {}, тарелок {}, {} мм рт. ст."};
// The units, live or dead steam, its flow and pressure, the reflux ratio, the heat removed.
inline constexpr Text kPlotSubtitle{
    "{} units, {} {} kg/h at {} kgf/cm2; reflux ratio {}; the dephlegmator removes {} kW",
    "{} единицы, {} {} кг/ч при {} кГс/см2; флегмовое число {}; дефлегматор отводит {} кВт"};
// Fills the first place of kPlotSubtitle. The Russian words are plural adjectives that agree with
// "единицы" in that sentence, so they do not fit beside another noun.
inline constexpr Text kPlotMassUnits{"mass", "массовые"};
inline constexpr Text kPlotMolarUnits{"molar", "мольные"};
// With kPlotLiveSteam this is the second value of kPlotSubtitle, ahead of the flow. Given mass,
// dead steam, 120, 1.5, 2 and 300, it reads "mass units, dead steam 120 kg/h at 1.5 kgf/cm2;
// reflux ratio 2; the dephlegmator removes 300 kW".
inline constexpr Text kPlotDeadSteam{"dead steam", "глухой пар"};
inline constexpr Text kPlotKg{"kg", "кг"};
inline constexpr Text kPlotKmol{"kmol", "кмоль"};
// Turns an amount into a flow: kPlotKmol in it gives "kmol/h" in English and "кмоль/ч" in Russian.
inline constexpr Text kPlotPerHour{"{}/h", "{}/ч"};
inline constexpr Text kPlotNotANumber{"n/a", "н/д"};  // a value of the summary that is not a number
// The sweep: the NAME swept, its first and last value, the unit with its
// blank, the points and those solved.
inline constexpr Text kPlotSweepSubtitle{"sweep of {} from {} to {}{}: {} points, {} solved",
                                         "расчет по {} от {} до {}{}: точек {}, решено {}"};
// answers: a name that does not say the method of its case.
inline constexpr Text kNotACaseFileName{
    "{} is not named as rectify names a case file (<method><M|L>r<heating>.dat, such as WMrl.dat), which says its "
    "method",
    "{} назван не так, как rectify называет файл варианта (<метод><M|L>r<нагрев>.dat, например WMrl.dat), по имени "
    "которого определяется метод"};
// plot: a column named for a results table, whose picture is the whole column.
inline constexpr Text kPlotColumnsOfSweep{
    "\"{}\": columns are chosen for the table of a sweep (Trayex.sweep.csv); a results table is drawn whole",
    "\"{}\": столбцы выбираются для таблицы расчета по параметру (Trayex.sweep.csv); таблица результатов "
    "рисуется целиком"};
// The value is the argument as typed. The two codes are the ones that kPlotUsage and kAnswersUsage
// offer, so a further language would have to be added in all three.
inline constexpr Text kBadLanguage{"--lang takes en or ru, not \"{}\"", "--lang требует en или ru, а не \"{}\""};

}  // namespace texts
}  // namespace rectify::files
