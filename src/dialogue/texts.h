#pragma once
// The texts of the run sequence and of the keyboard entry of a case, English
// and Russian. Pieces that the dialogue prints one after the other on one
// line are kept apart where a number or a name comes between them.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/interface_language.h"
#include "platform/text.h"

namespace rectify::dialogue_texts {

// --- start-up ---------------------------------------------------------------

// After 15 blanks; ASCII only.
inline constexpr std::string_view kContactLine =
    "rectify 1.0 - steady state of a multicomponent distillation column";
inline constexpr int kContactIndent = 15;
// One bilingual text: the language is not chosen yet.
inline constexpr std::string_view kLanguageQuestion = "     Language of interface (Язык интерфейса): 1-En; 2-Ru ?";

// --- method, units, heating, source of the case ----------------------------

inline constexpr Text kMethodQuestion{"A method of calculation of a vapour-liquid  equilibrium: ",
                                      "Метод расчета паро-жидкостного равновесия:"};
// The models of the registry after the question, each "<name> (<letter>)",
// in both languages: " Wilson (W); NRTL (N); UNIQUAC (Q); UNIFAC (F) ? ".
inline constexpr std::string_view kMethodChoicesBefore = " ";
inline constexpr std::string_view kMethodChoice = "{} ({})";
inline constexpr std::string_view kMethodChoiceSeparator = "; ";
inline constexpr std::string_view kMethodChoicesAfter = " ? ";
// After a wrong letter: the letters but the last, joined by commas, and the
// last ("W,N,Q", "F").
inline constexpr Text kMethodRetry{"Enter one of characters {} or {}, taking into account the register, and press Enter ",
                                   "Введите одну из букв {} или {} с учетом регистра и нажмите Enter "};

inline constexpr Text kUnitsQuestion{
    "Set mass or molar units of dimension for calculation of the "
    "consumptions and densities: a kg/sec, % of weights - (1); kmol/sec, % molar - (2). "
    "If the components will derivate difficultly divided by distillation azeotropic"
    " mixtures it is recommended to select (2) ? ",
    "Задайте массовые или мольные единицы размерности для расчета "
    "расходов и концентраций: кг/с, % масс -(1); кмоль/с, % мольн -(2). "
    "Если компоненты образуют трудно разделяемые перегонкой азеотропные"
    " смеси рекомендуется выбрать (2) ? "};

// Unit texts of the keyboard prompts, by units (mass, molar).
inline constexpr Text kMassFlowUnit{", mass flow, kg/hour;", ", массовый, кг/час;"};
inline constexpr Text kMassFractionUnit{", % mass;", ", % масс;"};
inline constexpr Text kMolarFlowUnit{", molar flow, kmol/hour;", ", мольный, кмоль/час;"};
inline constexpr Text kMolarFractionUnit{", % molar;", ", % мольный;"};

inline constexpr Text kHeatingQuestion{"The heating of a column is made: by a live steam (L); by a dead steam (d) ? ",
                                       "Обогрев колонны производится: острым паром (L); глухим паром (d) ? "};

inline constexpr Text kSourceQuestion{"Wish to enter the initial data from the keyboard (1) or from a file (2)? ",
                                      "Желаете ввести исходные данные с клавиатуры (1) или из файла (2) ? "};

// Another run holds the lock beside the case file: "The case file <path> is
// in use by another run", then a line break.
inline constexpr Text kCaseFileInUseBefore{"The case file ", "Файл варианта "};
inline constexpr Text kCaseFileInUseAfter{" is in use by another run\n", " занят другим запуском программы\n"};

inline constexpr Text kSaveQuestion{"Wish to write down the entered data in a file (y/n) ? ",
                                    "Желаете записать введенные данные в файл (y/n) ? "};

// --- the command line -----------------------------------------------------------

// On standard error, in both languages: no language has been chosen.
inline constexpr Text kUnknownOption{"unknown option \"{}\"", "неизвестный параметр \"{}\""};
// --target NAME=VALUE, refused on the command line (both languages).
inline constexpr Text kUnknownTarget{
    "unknown target \"{}\" (reflux-ratio, condenser-load, top-purity, bottom-purity, top-recovery, "
    "bottom-recovery, top-strength, bottom-strength)",
    "неизвестная цель \"{}\" (reflux-ratio, condenser-load, top-purity, bottom-purity, top-recovery, "
    "bottom-recovery, top-strength, bottom-strength)"};
inline constexpr Text kTargetValue{"the target \"{}\" takes {}", "цель \"{}\" принимает {}"};
inline constexpr Text kTargetNumber{"a number: NAME=VALUE", "число: ИМЯ=ЗНАЧЕНИЕ"};
inline constexpr Text kTargetShare{"a component and per cent: NAME=comp.K:PERCENT, K 1 .. 4",
                                   "компонент и проценты: ИМЯ=comp.K:ПРОЦЕНТ, K 1 .. 4"};
inline constexpr Text kTargetRange{"the value of \"{}\" must be {}", "значение \"{}\" должно быть {}"};
inline constexpr Text kTargetPercentRange{"above 0 and below 100 %", "больше 0 и меньше 100 %"};
inline constexpr Text kTargetStrengthRange{"above 0 and below 100 % vol", "больше 0 и меньше 100 % об."};
inline constexpr Text kTargetRatioRange{"0 or more", "не меньше 0"};
inline constexpr Text kTargetLoadRange{"above 0 kW", "больше 0 кВт"};
inline constexpr Text kTooManyTargets{"at most two targets: \"{}\" is a third", "не более двух целей: \"{}\" третья"};
inline constexpr Text kSameTargetedQuantity{"the targets \"{}\" and \"{}\" set the same quantity",
                                            "цели \"{}\" и \"{}\" задают одну и ту же величину"};
inline constexpr Text kDependentRecoveries{
    "the targets \"{}\" and \"{}\" set the top and the bottom recovery of one component, "
    "which cannot both be freed",
    "цели \"{}\" и \"{}\" задают извлечение одного компонента вверху и внизу, их нельзя задать вместе"};
inline constexpr Text kTargetNeedsDamped{"--target is solved by the damped method: not with --solver=search",
                                         "--target решается демпфированным методом: не с --solver=search"};
inline constexpr Text kEfficiencyForm{
    "--efficiency=\"{}\" is neither an efficiency E nor ranges of trays FROM-TO:E,...",
    "--efficiency=\"{}\" не К.П.Д. E и не диапазоны тарелок ОТ-ДО:E,..."};
inline constexpr Text kEfficiencyOutside{"--efficiency {}: a tray efficiency lies above 0 and not above 1",
                                         "--efficiency {}: К.П.Д. тарелки больше 0 и не больше 1"};
inline constexpr Text kEfficiencyTrays{"--efficiency {}: a range runs from tray 1 or above to a tray not below it",
                                       "--efficiency {}: диапазон идет от тарелки 1 или выше до тарелки не ниже ее"};
inline constexpr Text kEfficiencyOverlap{"--efficiency: the ranges {} and {} overlap",
                                         "--efficiency: диапазоны {} и {} перекрываются"};
inline constexpr Text kPressureDropForm{"--pressure-drop=\"{}\" is not a drop of 0 or more mm Hg per tray",
                                        "--pressure-drop=\"{}\" не перепад в 0 или больше мм рт. ст. на тарелку"};

// Refused once the case is known (both languages, status 64).
inline constexpr Text kTargetNeedsDistillate{
    "the target \"{}\" needs a distillate, a draw from the dephlegmator (stage {}), and the case has none",
    "цели \"{}\" нужен дистиллят, отбор из дефлегматора (ступень {}), а в варианте его нет"};
inline constexpr Text kTargetNoComponent{"the target \"{}\" names comp.{}, which this mixture does not hold",
                                         "цель \"{}\" называет comp.{}, которого в этой смеси нет"};
inline constexpr Text kTargetNoSpirit{
    "the target \"{}\" sets a strength by volume, which needs ethanol (comp.1) and water (comp.2) in the mixture",
    "цель \"{}\" задает объемную долю спирта, для нее в смеси нужны этанол (comp.1) и вода (comp.2)"};
inline constexpr Text kTargetNothingEnters{
    "the target \"{}\" asks a share of comp.{}, which nothing brings into the column",
    "цель \"{}\" задает долю comp.{}, который ничто не вносит в колонну"};
inline constexpr Text kTargetNoSteam{
    "the target \"{}\" frees the heating steam, whose typed flow of 0 gives it no first estimate",
    "цель \"{}\" освобождает греющий пар, а введенный расход 0 не дает ему начального значения"};

// The value, then the option's name.
inline constexpr Text kUnknownOptionValue{"unknown value \"{}\" of option {}", "неизвестное значение \"{}\" параметра {}"};
inline constexpr Text kOptionNeedsValue{"option {} needs a value", "параметру {} нужно значение"};
inline constexpr Text kRepeatedOption{"option {} is given more than once", "параметр {} задан более одного раза"};
inline constexpr Text kOptionStandsAlone{"option {} takes no other option", "параметр {} не сочетается с другими"};

// --- the damped solver (--solver=newton) ---------------------------------------

// Every attempt stalled; on the console, then the detail on standard error.
inline constexpr Text kDampedSolverStalled{"The damped solver does not converge\n",
                                          "Демпфированный метод не сходится\n"};
// The iteration, then the mean square of the best attempt.
inline constexpr Text kDampedSolverStalledDetail{
    "the damped Newton method stalled at iteration {} with the mean-square discrepancy {}",
    "демпфированный метод Ньютона остановился на итерации {} со среднеквадратичной невязкой {}"};

// On standard error when the search first holds its convergence dialogue at
// a terminal.
// --- the default method: the search hands over to the damped method ---------

// The line on standard output where the damped method takes over; the
// reason, then what follows.
inline constexpr Text kHandOver{"{}: the damped Newton method takes over\n",
                                "{}: решение продолжает демпфированный метод Ньютона\n"};
inline constexpr Text kHandOverNoProgress{"The search makes no progress", "Поиск не продвигается"};
inline constexpr Text kHandOverNotConverged{"The locally converging method does not converge",
                                            "Локально сходящийся метод не сходится"};
inline constexpr Text kHandOverSingular{"The Jacobian of the locally converging method is singular",
                                        "Матрица Якоби локально сходящегося метода вырождена"};
inline constexpr Text kHandOverNonFinite{"A correction of the locally converging method is not a finite number",
                                         "Поправка локально сходящегося метода не является конечным числом"};
inline constexpr Text kHandOverNotPhysical{"The column found is not physical ({})",
                                           "Найденная колонна нефизична ({})"};
// The damped method walks to the case from a neighbour that solves: the
// draws, or the feeds' lighter components, at a per cent of their own.
inline constexpr Text kWalkFromDraws{
    "The damped Newton method walks to the column from the same case with its draws at {} %\n",
    "Демпфированный метод Ньютона идёт к решению от того же случая с отборами {} % от заданных\n"};
inline constexpr Text kWalkFromFeeds{
    "The damped Newton method walks to the column from the same case with its feeds' lighter components at {} %\n",
    "Демпфированный метод Ньютона идёт к решению от того же случая с лёгкими компонентами питаний {} % от "
    "заданных\n"};
// Neither the search nor the damped method reaches a column.
inline constexpr Text kNoColumnFound{
    "Neither the search nor the damped Newton method reaches a solution of the column\n",
    "Ни поиск, ни демпфированный метод Ньютона не находят решения колонны\n"};
// A column found that is not physical: its first offending values.
inline constexpr Text kColumnNotPhysical{
    "The column found is not physical: {}\n", "Найденная колонна нефизична: {}\n"};
// What the column the solve ended with shows: the balance furthest from
// closing (the component balance, the total material balance or the heat
// balance of a stage), and the flows held at zero.
inline constexpr Text kBalanceOfComponent{"the balance of comp.{}", "баланс комп.{}"};
inline constexpr Text kBalanceTotal{"the material balance", "материальный баланс"};
inline constexpr Text kBalanceHeat{"the heat balance", "тепловой баланс"};
inline constexpr Text kDiagnosisBalance{"at the best point reached {} of stage {} is the furthest from closing ({})",
                                        "в лучшей достигнутой точке {} ступени {} дальше всех от замыкания ({})"};
inline constexpr Text kDiagnosisFlowsAtZero{"; flows at zero: {}", "; нулевые потоки: {}"};
// What to change in the case.
inline constexpr Text kHintDrawTooLarge{
    "the side draw of stage {} takes more liquid than reaches its tray: lower it, or raise the heating steam",
    "боковой отбор ступени {} забирает больше жидкости, чем стекает на тарелку: уменьшите его или увеличьте "
    "расход греющего пара"};
inline constexpr Text kHintDistillateTooLarge{
    "the distillate takes more than the heating steam raises: lower it, or raise the heating steam",
    "дистиллят забирает больше, чем поднимает греющий пар: уменьшите его или увеличьте расход греющего пара"};
// The same where the damped method ran alone: the default runs the search
// first.
inline constexpr Text kHintDefaultOrTheCase{
    "try the default method (rectify without --solver), the other initial profile, more heating steam or smaller "
    "draws",
    "попробуйте штатный метод (rectify без --solver), другое начальное приближение, больше греющего пара или "
    "меньшие отборы"};
inline constexpr Text kHintChangeTheCase{
    "try the other initial profile, more heating steam, smaller draws or another feed tray",
    "попробуйте другое начальное приближение, больше греющего пара, меньшие отборы или другую тарелку питания"};
// The hint of an evaluation error where the damped method has been used.
inline constexpr Text kEvaluationHintAfterDamped{
    "try molar units, the other initial profile or fewer trays",
    "попробуйте мольные единицы, другое начальное приближение или меньше тарелок"};

// The same under the default method, whose damped method takes over.
inline constexpr Text kDampedTakesOver{
    "the search converges slowly; where it makes no progress the damped Newton method takes over",
    "поиск сходится медленно; если он не продвигается, решение продолжит демпфированный метод Ньютона"};
inline constexpr Text kTryDampedSolver{
    "the search converges slowly; rectify --solver=newton solves most columns in a fraction of a second, "
    "without this dialogue",
    "поиск сходится медленно; rectify --solver=newton решает большинство колонн за доли секунды, "
    "без этого диалога"};

// --- targets of the column (--target) ----------------------------------------

// A target not met: the target as given, the best value reached and the
// value asked, then the freed flows there; one line, ended by the stop.
inline constexpr Text kTargetNotMet{"The target {} is not met: the column reaches {} against {} asked",
                                    "Цель {} не достигнута: колонна достигает {} при заданном {}"};
inline constexpr Text kTargetSteamAt{", with heating steam of {} kg/hour", ", при расходе греющего пара {} кг/час"};
inline constexpr Text kTargetDistillateAt{" and a distillate of {} {}", " и дистилляте {} {}"};
// After the report, one line each.
inline constexpr Text kTargetMet{"Target {}: asked {}, achieved {}", "Цель {}: задано {}, достигнуто {}"};
inline constexpr Text kSteamFound{"Heating steam found: {} kg/hour (typed {})",
                                  "Найденный расход греющего пара: {} кг/час (введено {})"};
inline constexpr Text kDistillateFound{"Distillate found: {} {} (typed {})", "Найденный дистиллят: {} {} (введено {})"};
inline constexpr Text kMassPerHour{"kg/hour", "кг/час"};
inline constexpr Text kMolesPerHour{"kmol/hour", "кмоль/час"};

// --- the two solver phases ---------------------------------------------------

// A title and the width of the field it is right-aligned in, per language.
struct AlignedText {
  Text text;
  int widthEn;
  int widthRu;
};

// The title in the interface language, filled, right-aligned in its field.
inline std::string Aligned(const AlignedText& title, std::initializer_list<std::string_view> values = {}) {
  return RightAligned(Fill(Pick(title.text), values), InterfaceLanguage() == 1 ? title.widthEn : title.widthRu);
}

inline constexpr AlignedText kGlobalSearchTitle{
    {"Search of initial approximation by globally converging method.",
     "Поиск начального приближения глобально сходящимся методом."},
    72,
    70};
inline constexpr AlignedText kPleaseWait{{"Please wait!", "Пожалуйста подождите!"}, 60, 60};
inline constexpr AlignedText kNewtonSearchTitle{
    {"Search for a solution by a locally converging method", "Поиск решения локально сходящимся методом"}, 65, 60};
inline constexpr AlignedText kResidualTableTitle{
    {"Values of discrepancies on trays of a column", "Значения невязок на тарелках колонны"}, 76, 78};

// Header of the residual table: kResidualHeaderStage, then per column p the
// pieces before and after the digit p.
inline constexpr std::string_view kResidualHeaderStage = "   N";
inline constexpr std::string_view kResidualHeaderBefore = "     F";
inline constexpr std::string_view kResidualHeaderAfter = "   ";

// The last line of a residual table cut to the screen: "… <N> more stages".
inline constexpr Text kMoreStagesBefore{"… ", "… не показано тарелок: "};
inline constexpr Text kMoreStagesAfter{" more stages", ""};

// Progress line of the global search: iteration count and residual measure.
inline constexpr Text kProgressIteration{" number of iteration ", " число итераций "};
inline constexpr Text kProgressDiscrepancy{"; mean-square discrepancy ", "; среднеквадратичная невязка "};

// The Newton method's Jacobian that cannot be inverted; English only,
// whatever the interface language.
inline constexpr std::string_view kMatrixIsSingular = "matrix is singular\n";
// Its hint on standard error, in the interface language.
inline constexpr Text kSingularHint{
    "the equations do not fix every unknown at this point; try the other initial profile, --solver=newton or "
    "fewer trays",
    "уравнения не определяют все неизвестные в этой точке; попробуйте другое начальное приближение, "
    "--solver=newton или меньше тарелок"};

// The global search whose mean square has stopped falling; on standard
// error the mean square, the iterations without progress and the search's
// own iteration count.
inline constexpr Text kSearchNoProgress{"The search makes no progress\n", "Поиск не продвигается\n"};
inline constexpr Text kSearchNoProgressDetail{
    "the mean-square discrepancy {} has not fallen over {} iterations (iteration {})",
    "среднеквадратичная невязка {} не уменьшилась за {} итераций (итерация {})"};

inline constexpr Text kNewtonNotConverged{"The locally converging method does not converge\n",
                                          "Локально сходящийся метод не сходится\n"};
inline constexpr Text kNewtonNonFinite{"The correction of the locally converging method is not a finite number\n",
                                       "Поправка локально сходящегося метода не является конечным числом\n"};
// The hint of both on standard error.
inline constexpr Text kNewtonHint{
    "try the other initial profile, molar units, a smaller convergence constant or --solver=newton",
    "попробуйте другое начальное приближение, мольные единицы, меньшую константу сходимости или --solver=newton"};

// The warning on standard error about a solved column that is not physical:
// the prefix, then "name(stage) = value" items joined by the separator.
inline constexpr Text kUnphysicalColumn{
    "warning: the solved column has negative flows or fractions outside 0..1: ",
    "предупреждение: в решённой колонне есть отрицательные расходы или доли вне 0..1: "};
inline constexpr std::string_view kUnphysicalSeparator = "; ";
// A report on the screen whose results files cannot be written: the reason,
// as the stop of a failed write gives it, naming the file.
// A loaded live-steam case whose feed into the cube has the steam's own
// composition, as case files kept such a feed before.
inline constexpr Text kCubeFeedStoredAsSteam{
    "warning: the case file holds its feed into the cube as water, the heating steam's composition, as earlier "
    "versions saved every feed into a cube with live steam; type the case again if that feed is not water",
    "предупреждение: в файле данных питание куба записано как вода, состав греющего пара, как прежние версии "
    "записывали всякое питание куба при обогреве острым паром; введите случай заново, если это питание не вода"};
// Another run of the folder still writes its report and results files: the
// folder, then kOtherRunProcess with that run's process id when its lock
// file names it.
inline constexpr Text kResultsInUse{"The report and the results files in {} are being written by another run{}",
                                    "Отчет и файлы результатов в {} записывает другой запуск программы{}"};
inline constexpr Text kOtherRunProcess{" (process {})", " (процесс {})"};

inline constexpr Text kResultsNotWritten{"warning: the results files are not written: {}",
                                         "предупреждение: файлы результатов не записаны: {}"};

// --- report and end ----------------------------------------------------------

inline constexpr Text kReportQuestion{
    "The program operation is successfully completed. Wish to create the file of the report (y/n) ? ",
    "Работа программы успешно завершена. Желаете создать файл отчета (y/n) ? "};
inline constexpr std::string_view kReportFileName = "Trayex.txt";
inline constexpr Text kReportFileLocated{"File of the report <Trayex.txt> is located in the directory ",
                                         "Файл отчета <Trayex.txt> помещен в каталог "};
inline constexpr Text kPressEnter{"Press <Enter> to complete", "Для завершения нажмите <Enter>"};

// --- keyboard entry of a case --------------------------------------------------

inline constexpr Text kForExample{" (for example ", " (например "};
inline constexpr std::string_view kExampleEnd = ") ? ";
inline constexpr std::string_view kExampleEndStage = "), ";

inline constexpr Text kTrayCountBefore{"Enter a total number of trays of a column but no more ",
                                       "Введите общее число тарелок колонны но не более "};
inline constexpr Text kTrayCountAfter{" (for example 8) ? ", " (например 8) ? "};
inline constexpr AlignedText kTrayCountTitle{
    {"Total number of trays of rectification column is ", "Общее число тарелок ректификационной колонны "}, 64, 62};
inline constexpr AlignedText kEfficiencyTitle{
    {"Efficiency of trays of rectification column is adopted for {}",
     "К.П.Д тарелки ректификационной колонны принят за {}"},
    70,
    65};

inline constexpr Text kSteamFlowPrompt{"Set flow of a heating steam, kg/hour (for example ",
                                       "Задайте расход греющего пара, кг/час (например "};
inline constexpr Text kSteamPressurePrompt{"Enter pressure of a heating steam, kgf/sm2 (for example 3) ? ",
                                           "Введите давление греющего пара, кГс/см2 (например 3) ? "};

inline constexpr Text kFeedCountPrompt{"Set a total number of insertion points of a feed (for example 1) ? ",
                                       "Задайте общее число точек ввода питания (например 1) ? "};
inline constexpr Text kFeedTrayPrompt{"Indicate number of a feed tray ", "Укажите номер тарелки питания "};
inline constexpr Text kCubeNote{"considering a cube of a column by a tray with number 0 ",
                                "считая куб колонны тарелкой с номером 0 "};
inline constexpr Text kFeedFlowPrompt{" Set flow of a feed, supplied on a tray",
                                      "Задайте расход питания, подаваемого на тарелку"};
inline constexpr Text kWithNumber{" with number ", " с номером "};
inline constexpr Text kFeedFractionPrompt{"Set density of a component ", "Задайте концентрацию компонента "};
inline constexpr Text kInFeedSuppliedOn{" in a feed, supplied on ", " в питании, "};
inline constexpr Text kTrayWithNumber{"a tray with number ", "подаваемом на тарелку с номером "};

inline constexpr Text kDrawCountPrompt{
    "Set a total number of tapping points of fractions (including target"
    " product but excepting a tapping point of vat residue), for example 2 ? ",
    "Задайте общее число точек отбора фракций (в т.ч. целевого "
    "продукта но исключая точку отбора кубовой жидкости), например 2 ? "};
inline constexpr Text kDrawTrayPrompt{"Indicate number of a catch tray ", "Укажите номер тарелки отбора "};
inline constexpr Text kDephlegmatorNote{"considering a dephlegmator by a tray with number ",
                                        "считая дефлегматор тарелкой с номером "};
inline constexpr std::string_view kDephlegmatorNoteEnd = " ? ";
inline constexpr Text kDrawFlowPrompt{"Set consumption of sampling from a tray number ",
                                      "Задайте расход отбора с тарелки номер "};

inline constexpr Text kColumnPressurePrompt{"Set pressure in a column, mm.of mercury (for example 760) ? ",
                                            "Задайте давление в колонне, мм.рт.ст. (например 760) ? "};

// --- answers refused ----------------------------------------------------------

// What the questions are called in the lines that refuse an answer.
inline constexpr Text kLanguageName{"language", "язык"};
inline constexpr Text kMethodName{"method", "метод"};
inline constexpr Text kHeatingName{"heating", "обогрев"};
inline constexpr Text kSourceName{"keyboard or file", "клавиатура или файл"};
inline constexpr Text kSaveName{"saving the case", "запись варианта"};
inline constexpr Text kCheckpointName{"keep or change", "сохранить или изменить"};
inline constexpr Text kReportName{"report file", "файл отчета"};

// What the choice questions admit, as their refusals list them.
inline constexpr Text kNumberedChoices{"1, 2", "1, 2"};
inline constexpr Text kMethodChoiceList{"W, N, Q, F", "W, N, Q, F"};
inline constexpr Text kHeatingChoiceList{"L, l, 1, d, D", "L, l, 1, d, D"};
inline constexpr Text kYesNoChoices{"y (yes), n, N, Y (no)", "y (да), n, N, Y (нет)"};
inline constexpr Text kUnitsName{"units", "единицы"};
inline constexpr Text kTrayCountName{"number of trays", "число тарелок"};
inline constexpr Text kSteamFlowName{"heating-steam flow", "расход греющего пара"};
inline constexpr Text kSteamPressureName{"heating-steam pressure", "давление греющего пара"};
inline constexpr Text kFeedCountName{"number of feeds", "число точек ввода питания"};
inline constexpr Text kFeedStageName{"feed stage", "тарелка питания"};
inline constexpr Text kFeedFlowName{"feed flow", "расход питания"};
inline constexpr Text kPercentageName{"feed percentage", "концентрация в питании"};
inline constexpr Text kDrawCountName{"number of side draws", "число точек отбора"};
inline constexpr Text kDrawStageName{"draw stage", "тарелка отбора"};
inline constexpr Text kDrawFlowName{"draw flow", "расход отбора"};
inline constexpr Text kColumnPressureName{"column pressure", "давление в колонне"};
inline constexpr Text kConstantName{"convergence constant", "константа сходимости"};
inline constexpr Text kBudgetName{"number of iterations", "число итераций"};

// From a file or a pipe, on standard error in both languages: the answer's
// line, the question, the value with its unit and the range ("answer line 7:
// heating-steam pressure 15 kgf/cm2 is outside 1 .. 10").
inline constexpr Text kOutsideRange{"answer line {}: {} {}{} is outside {} .. {}",
                                    "строка ответов {}: {} {}{} вне {} .. {}"};
inline constexpr Text kNotAbove{"answer line {}: {} {}{} is not above {}", "строка ответов {}: {} {}{} не больше {}"};
inline constexpr Text kNotAboveUpTo{"answer line {}: {} {}{} must be above {} and at most {}",
                                    "строка ответов {}: {} {}{}: допустимо больше {} и не больше {}"};
// The answer's line, the question, the answer, the choices.
inline constexpr Text kNotAChoice{"answer line {}: {} \"{}\" is not one of {}",
                                  "строка ответов {}: {} \"{}\" не из {}"};
// After a refused answer to the source question: the case file there.
inline constexpr Text kSourceAnswerHint{
    "the folder holds a saved case, {}, so this question is asked here; an answer file that types its case needs "
    "the answer 1 on this line",
    "в каталоге есть сохраненный вариант {}, поэтому здесь задается этот вопрос; файлу ответов, который вводит "
    "вариант, нужен ответ 1 в этой строке"};
inline constexpr Text kAnswerFileHint{"correct that line of the answer file and run it again",
                                      "исправьте эту строку файла ответов и запустите снова"};

// At a terminal, before the prompt comes again: the range and its unit, or
// the reason.
inline constexpr Text kAdmissibleRange{"Admissible {}: {} .. {}{}", "Допустимо ({}): {} .. {}{}"};
inline constexpr Text kAdmissibleAbove{"Admissible {}: above {}{}", "Допустимо ({}): больше {}{}"};
inline constexpr Text kAdmissibleChoices{"Admissible answers: {}", "Допустимые ответы: {}"};
inline constexpr Text kAdmissibleAboveUpTo{"Admissible {}: above {}, at most {}{}",
                                           "Допустимо ({}): больше {}, не больше {}{}"};
inline constexpr Text kPercentagesAddUp{"The percentages of the feed add up to {} %", "Сумма процентов питания {} %"};

// --- the convergence dialogue of the global search ---------------------------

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


// --- the initial profile ------------------------------------------------------

inline constexpr Text kProfileQuestion{
    "Select one of representation methods of initial values of components densities\n"
    "on column trays: 1- to take over all densities equal; 2- to take over densities\n"
    "of components to equal their values in a feed flow ? ",
    "Выберите метод задания начальных значений концентраций компонентов на тарелках\n"
    "колонны: 1- принять все концентрации одинаковыми; 2- принять концентрации\n"
    "компонентов равными их значениям в потоке питания ? "};

// --- the report ----------------------------------------------------------------

// The heading, line by line ("\n" ends a line of it). Its values, in order:
// the mixture title (-name-name...), the method, the tray count, the column
// pressure in mm Hg (6:1), the heating word, the steam flow in kg/hour (6:1),
// the steam pressure (4:1), the units word, the flow unit, the units word
// again, and the list "1-name; 2-name; ". "withpressure" has no blank.
inline constexpr Text kReportHeading{
    " Outcomes of calculation of rectification process of a mixture {}\n"
    "Calculation of equilibrium on a method {}; number of trays {}; pressure in\n"
    "a column{} mm.of mercury; flow of a{}heating steam {} kg/hour, withpressure{} kgf/sm2.\n"
    "The denotations: N-number of a plate; L,V-{}flows of liquid and vapour phases, {}; "
    "t-boiling temperature of a mix, deg.C; X and Y-{}shares of components in liquid and vapour phases. \n"
    " Conformity of indexes: {}",
    "   Результаты расчета процесса ректификации смеси {}\n"
    "Расчет равновесия по методу {}; число тарелок {} давление в колонне \n"
    "{} мм.рт.ст.; расход{}греющего пара {} кг/час с давлением{} кГс/см2.\n"
    "Обозначения: N-номер тарелки; L,V-{}расходы жидкой и паровой\n"
    " фаз, {}; t-температура кипения смеси, град.С; \n"
    "X и Y-{}доли компонентов в жидкой и паровой фазах.\n"
    "Соответствие индексов: {}"};

// The heading's line of trays as built: the efficiency (or its range), the
// drop per tray, the cube's pressure (one decimal).
inline constexpr Text kReportTrays{
    "Efficiency of trays {}; pressure drop {} mm.of mercury per tray, in the cube {} mm.of mercury.",
    "К.П.Д. тарелок {}; перепад давления {} мм.рт.ст. на тарелку, в кубе {} мм.рт.ст."};

// Unit texts of the report, by Units (1 mass, otherwise molar).
inline constexpr Text kFlowUnitMass{" kg/sec", " кг/сек"};
inline constexpr Text kFlowUnitMolar{" kmol/s", "кмоль/с"};
inline constexpr Text kFractionUnitMass{"% mass.", "% масс."};
inline constexpr Text kFractionUnitMolar{"% molar", "%мольн."};
inline constexpr Text kUnitsWordMass{" mass ", " массовые "};
inline constexpr Text kUnitsWordMolar{" molar ", " мольные "};
inline constexpr Text kHeatingDead{" dead ", " глухого "};
inline constexpr Text kHeatingLive{" live ", " острого "};

// Headings of the feed and draw table.
inline constexpr Text kFeedStageTitle{" Feed  ", "Тарелка"};
inline constexpr Text kFeedStageUnder{" tray  ", "питания"};
inline constexpr Text kFlowTitle{"Consum.", " Расход"};
inline constexpr Text kDrawStageTitle{" Catch ", "Тарелка"};
inline constexpr Text kDrawStageUnder{" tray  ", "отбора "};

inline constexpr std::string_view kStageTableHeading = "  N   t     L     V";

inline constexpr Text kHeatLoad{"A heat load on a dephlegmator ", "Тепловая нагрузка на дефлегматор "};
inline constexpr Text kKilowatt{" kwt", " кВт"};

// --- a sweep (--sweep) ---------------------------------------------------------

// Refused with the command line (both languages, status 64).
inline constexpr Text kSweepForm{
    "--sweep=\"{}\" is not NAME=FROM:TO:COUNT, NAME one of steam-flow, draw-K, feed-K, column-pressure, efficiency, "
    "target-K, FROM and TO numbers, COUNT a whole number",
    "--sweep=\"{}\" не ИМЯ=ОТ:ДО:ЧИСЛО, ИМЯ одно из steam-flow, draw-K, feed-K, column-pressure, efficiency, "
    "target-K, ОТ и ДО числа, ЧИСЛО целое"};
inline constexpr Text kSweepNeedsDamped{"--sweep solves its points by the damped method: not with --solver=search",
                                        "--sweep решает свои точки демпфированным методом: не с --solver=search"};

// After the case's report: the points swept, the NAME, the ends and the unit.
inline constexpr Text kSweepHeading{"Sweep of {} points, {} from {} to {}{}:", "Точек расчета: {}, {} от {} до {}{}:"};
// The progress of a point: its number, the count, the NAME, the value and unit.
inline constexpr Text kSweepPoint{"Point {} of {}: {} = {}{}", "Точка {} из {}: {} = {}{}"};
inline constexpr Text kSweepSolved{" - solved", " - решена"};
inline constexpr Text kSweepWalked{" - solved by a walk from the last point solved",
                                   " - решена переходом от последней решенной точки"};
inline constexpr Text kSweepNotSolved{" - not solved", " - не решена"};
// The points solved, the count, the table's file.
inline constexpr Text kSweepDone{"{} of {} points solved; the sweep's table is {}",
                                 "Решено точек: {} из {}; таблица расчета - {}"};
// On standard error for each point not solved: its number, the count, the
// NAME, the value and unit, and why.
inline constexpr Text kSweepPointFailed{"point {} of {}, {} = {}{}, not solved: {}",
                                        "точка {} из {}, {} = {}{}, не решена: {}"};
inline constexpr Text kSweepStalled{"every attempt of the damped method stalled, and so did a walk from the last point "
                                    "solved",
                                    "все попытки демпфированного метода остановились, как и переход от последней "
                                    "решенной точки"};
inline constexpr Text kSweepUnphysical{"the column found is not physical ({})", "найденная колонна нефизична ({})"};
inline constexpr Text kSweepTargetsNotMet{"the targets are not met", "цели не достигнуты"};
inline constexpr Text kSweepFailedHint{
    "the row of a point not solved holds its value and no results; more points (a larger COUNT) or a shorter "
    "range may reach it",
    "в строке нерешенной точки есть ее значение и нет результатов; больше точек (большее ЧИСЛО) или более "
    "короткий диапазон могут ее достичь"};
// Units of the swept values on the screen.
inline constexpr Text kSweepNoUnit{"", ""};
inline constexpr Text kSweepPercent{" %", " %"};
inline constexpr Text kSweepPercentByVolume{" % vol", " % об."};
inline constexpr Text kSweepKilowatt{" kW", " кВт"};

}  // namespace rectify::dialogue_texts
