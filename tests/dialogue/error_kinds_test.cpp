// The errors the run stops with, one kind at a time: each reached by a small
// case through the code that throws it, with the kind a caller branches on,
// the data it carries, and its message, detail and hint in both languages,
// whatever language the process was given (the computation never reads it);
// and how a solve ends on one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "casefile/case_file.h"
#include "casefile/case_record_error.h"
#include "column/column_case.h"
#include "column/column_errors.h"
#include "column/initial_profile.h"
#include "equilibrium/activity_models.h"
#include "equilibrium/equilibrium_errors.h"
#include "equilibrium/parameter_file.h"
#include "equilibrium/phase_equilibrium.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "properties/builtin_data.h"
#include "properties/interpolation.h"
#include "properties/property_errors.h"
#include "simulation/case_input.h"
#include "simulation/case_value_error.h"
#include "simulation/solve_column.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using column_testing::ColumnMixture;
using column_testing::SampleColumnInputs;
using column_testing::kEthanol;
using column_testing::kMethanol;
using column_testing::kWater;

// What an error shows in one language.
struct Rendering {
  // An empty string is an expectation too: it says that the error shows no detail or no hint, and
  // it is compared like the others.
  std::string message, detail, hint;
};

// One row of the table: the test calls reach, catches what it throws, then checks kind, data and
// both renderings. Many of the functions capture the fixture's this pointer, so a case must not
// outlive the fixture that made it.
struct ErrorCase {
  std::string name;
  std::function<void()> reach;  // throws the error
  ErrorKind kind;
  std::function<void(const ProgramError&)> data;  // the data it carries
  Rendering english, russian;
};

// Shared by the three kinds a solver may reject: a table left, Power of a negative base and a
// bubble point not found. A change of this hint in the program has to be made here once for all of
// them.
const std::string kEvaluationHintEn = "try --solver=newton, molar units, the other initial profile or fewer trays";
const std::string kEvaluationHintRu =
    "попробуйте --solver=newton, мольные единицы, другое начальное приближение или меньше тарелок";
// Shared by the zero heat scale and the zero flow scale, which both come from a column that is
// given neither steam nor feed.
const std::string kWithoutInputHintEn = "give the column heating steam or a feed with a flow above 0";
const std::string kWithoutInputHintRu = "задайте колонне греющий пар или питание с расходом больше 0";

// Gives the concrete error behind the base reference, so a case can read its own data. Where a
// kind has no data to read, as with As<ColumnError>(e), the call alone serves as the check of the
// type.
template <class Error>
const Error& As(const ProgramError& error) {
  // The pointer form of the cast yields null on a mismatch, which leaves room for an exception
  // that names the error found. That exception is thrown inside the test's catch block, so it is
  // not caught there and ends the test with the cases still to come.
  const Error* typed = dynamic_cast<const Error*>(&error);
  if (typed == nullptr) throw std::logic_error(std::string("not the type expected: ") + error.what());
  return *typed;
}

// Wraps a call with many output arguments for cases that only want it to throw. The outputs are
// locals and are dropped, apart from the one value returned.
long double Lookup(const PropertyDatabase& db, std::string_view component, std::string_view property) {
  LookupTable x, y;
  std::uint16_t first = 0, last = 0;
  ComponentRecord record;
  long double a = 0, b = 0, c = 0, m = 0;
  LookupProperty(db, component, property, x, y, first, last, record, a, b, c, m);
  return a;
}

// GoogleTest makes a new fixture for each test, so the directory, the mixture and the case data
// start fresh there. Within one test the cases share them, which is why each case that needs a
// mixture assigns it before use.
class ErrorKinds : public ::testing::Test {
 protected:
  // The process's language is the other one of every rendering the test asks for.
  void SetUp() override { SetInterfaceLanguage(2); }
  // The language belongs to the process and not to the fixture, so without this step tests run
  // later in the same process would inherit language 2.
  void TearDown() override { SetInterfaceLanguage(0); }

  // Returns the full path, because the errors quote it and the expected messages are put together
  // from it.
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = dir.file(name);
    testing::WriteFileBytes(path, bytes);
    return path;
  }

  // A file of 32-byte parameter records, each led by its byte.
  std::string ParameterFile(const std::string& name, std::initializer_list<char> leading) {
    // Each character makes one record of zeros with that character as its first byte. {2}
    // therefore gives a file of a single record that starts with 2.
    std::string bytes;
    for (const char c : leading) {
      std::string record(kParameterRecordBytes, '\0');
      record[0] = c;
      bytes += record;
    }
    return File(name, bytes);
  }

  std::vector<ErrorCase> Cases();

  const PropertyDatabase db = BuiltinDatabase();
  testing::TempDir dir;
  Mixture mixture;
  CaseData caseData;
};

// The files are written while the list is built, before any reach runs. The paths are locals of
// this function, so the lambdas capture them by value; captured by reference they would dangle
// once the list is returned.
std::vector<ErrorCase> ErrorKinds::Cases() {
  // A directory of its own is needed because the one above it receives an NRTL.dat below, and the
  // search there would find that file instead of failing.
  const std::string empty = dir.path().string() + "/none";
  std::filesystem::create_directory(empty);
  // The count record promises 2 components, but the file ends right after it. Reading fails on the
  // next record, number 1 when counted from 0.
  const std::string incomplete = ParameterFile("Wilson.dat", {2});
  // A count of 9 is more than the program's components, so the file is refused at record 0 before
  // its length matters.
  const std::string incorrect = ParameterFile("NRTL.dat", {9});
  // The length 16 is passed explicitly because the text contains zero bytes; without it each
  // string would end at the first one and the records would shrink to one byte. The first two
  // records start with the characters 1 and 0, the third with the byte 7, which is the value the
  // case below is refused for.
  const std::string caseFile = File("WMrd.dat", std::string("1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16) +
                                                    std::string("0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16) +
                                                    std::string("\7\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
  return {
      {"a property table of the database left",
       [this] { InterpolateProperty(db, "comp.3", "density", 147.5L); },
       ErrorKind::OutsideTable,
       [](const ProgramError& e) {
         // The argument 147.5 lies above the end at 140, so the detail says where the table ends.
         // The steam case asks for 0.5 below a start of 1 and gets the other wording, where the
         // table starts.
         const auto& error = As<OutsideTableError>(e);
         EXPECT_EQ(error.property(), "density");
         EXPECT_EQ(error.component(), (ComponentName{"comp.3", "comp.3"}));  // as the lookup was given it
         EXPECT_EQ(error.argument(), 147.5L);
         EXPECT_EQ(error.start(), -20);
         EXPECT_EQ(error.end(), 140);
         // This lookup is made directly on the database, outside any column, so there is no stage
         // to report and the detail has no stage prefix.
         EXPECT_EQ(error.stage(), std::nullopt);
       },
       {"An output for limits of an interval of values of argument",
        "liquid density of comp.3 needed at 147.5 °C, table ends at 140 °C", kEvaluationHintEn},
       {"Выход за пределы интервала значений аргумента",
        "плотность жидкости для comp.3 требуется при 147.5 °C, таблица кончается на 140 °C", kEvaluationHintRu}},
      {"a steam table left",
       [this] { InterpolateProperty(db, "steam", "enthalp_c", 0.5L); },
       ErrorKind::OutsideTable,
       [](const ProgramError& e) { EXPECT_TRUE(As<OutsideTableError>(e).SteamTable()); },
       {"An output for limits of an interval of values of argument",
        "heating-steam condensate enthalpy needed at 0.5 kgf/cm², table starts at 1 kgf/cm²", kEvaluationHintEn},
       {"Выход за пределы интервала значений аргумента",
        "энтальпия конденсата греющего пара требуется при 0.5 кгс/см², таблица начинается с 1 кгс/см²",
        kEvaluationHintRu}},
      {"a component's table left on a stage of the column",
       [this] {
         // One component at 20000 mm Hg, or 2,666,000 Pa, boils at 216.5 °C, well past the density
         // table's end at 140 °C. The same table is left as in the first case, but this time from
         // inside the column.
         mixture = ColumnMixture(db, {kMethanol});
         ColumnInputs inputs = SampleColumnInputs(1, 'd');
         inputs.ColumnPressure = 20000 * 133.3L;
         ColumnModel model(mixture, inputs);
         // The mixture has a single component, so its fraction in the liquid of stage 1 has to be
         // 1.
         model.Trays().LiquidFraction[1][1] = 1;
         long double hL = 0, hF = 0, hV = 0;
         model.StageEnthalpies(1, hL, hF, hV);
       },
       ErrorKind::OutsideTable,
       [](const ProgramError& e) {
         const auto& error = As<OutsideTableError>(e);
         // The column adds the stage to the error on its way out; compare the first case, where it
         // is absent.
         EXPECT_EQ(error.stage(), 1);
         EXPECT_EQ(error.property(), "density");
         // Here the name comes from the mixture and differs by language, so the Russian detail
         // says комп.3. In the direct lookup both names are the string that was passed in.
         EXPECT_EQ(error.component(), (ComponentName{"comp.3", "комп.3"}));
       },
       {"An output for limits of an interval of values of argument",
        "stage 1: liquid density of comp.3 needed at 216.5 °C, table ends at 140 °C", kEvaluationHintEn},
       {"Выход за пределы интервала значений аргумента",
        "ступень 1: плотность жидкости для комп.3 требуется при 216.5 °C, таблица кончается на 140 °C",
        kEvaluationHintRu}},
      {"a table read without its name",
       [] {
         // NaN compares false with both ends of the table, so it lies in no interval. This call
         // passes no table name, hence the empty property and, with nothing to name, the empty
         // detail.
         const long double x[] = {0, 1}, y[] = {2, 3};
         Interpolate(0, 1, x, y, std::numeric_limits<long double>::quiet_NaN());
       },
       ErrorKind::OutsideTable,
       [](const ProgramError& e) { EXPECT_EQ(As<OutsideTableError>(e).property(), ""); },
       {"An output for limits of an interval of values of argument", "", kEvaluationHintEn},
       {"Выход за пределы интервала значений аргумента", "", kEvaluationHintRu}},
      {"a property the database does not hold",
       [this] { Lookup(db, "comp.1", "viscosity"); },
       ErrorKind::NotInDatabase,
       [](const ProgramError& e) {
         // The component comp.1 is in the database and only the property is missing, so the
         // subject must be Property. The next case turns this round, with a known property and an
         // unknown component.
         const auto& error = As<NotInDatabaseError>(e);
         EXPECT_EQ(error.subject(), NotInDatabaseError::Subject::Property);
         // The name is carried as plain data, so a caller need not cut it out of the message,
         // which has the same text in both renderings.
         EXPECT_EQ(error.name(), "viscosity");
       },
       {"свойство viscosity отсутствует в базе данных\n", "", ""},
       {"свойство viscosity отсутствует в базе данных\n", "", ""}},
      {"a component the database does not hold",
       [this] { Lookup(db, "comp.9", "density"); },
       ErrorKind::NotInDatabase,
       [](const ProgramError& e) {
         const auto& error = As<NotInDatabaseError>(e);
         EXPECT_EQ(error.subject(), NotInDatabaseError::Subject::Component);
         EXPECT_EQ(error.name(), "comp.9");
       },
       {"компонент comp.9 отсутствует в базе данных\n", "", ""},
       {"компонент comp.9 отсутствует в базе данных\n", "", ""}},
      {"Power of a negative base",
       [] { Power(-0.5L, 2); },
       ErrorKind::PowerDomain,
       [](const ProgramError& e) { EXPECT_EQ(As<PowerDomainError>(e).base(), -0.5L); },
       {"Ошибка в функции: Power\n", "", kEvaluationHintEn},
       {"Ошибка в функции: Power\n", "", kEvaluationHintRu}},
      {"a bubble point not found",
       [this] {
         // Half ethanol and half water is an ordinary liquid with fractions that add up to 1, so
         // the failure is due to the pressure alone.
         mixture = ColumnMixture(db, {kEthanol, kWater});
         PhaseEquilibrium equilibrium(mixture);
         equilibrium.Work().MolarLiquid[1] = 0.5L;
         equilibrium.Work().MolarLiquid[2] = 0.5L;
         long double theta = 0;
         // No vapour at an infinite pressure: the equilibrium function is flat.
         equilibrium.BubblePoint(1.01L, 1.2L, theta, std::numeric_limits<long double>::infinity());
       },
       ErrorKind::BubblePointNotFound,
       [](const ProgramError& e) {
         // Infinity compares equal to itself, so plain equality is enough to show that the
         // pressure is carried unchanged.
         EXPECT_EQ(As<BubblePointNotFoundError>(e).pressure(), std::numeric_limits<long double>::infinity());
       },
       {"The bubble point of a liquid on a tray is not found\n", "", kEvaluationHintEn},
       {"Температура кипения жидкости на тарелке не найдена\n", "", kEvaluationHintRu}},
      {"a cube without latent heat",
       [] { CubeBoilUp(SampleColumnInputs(1, 'd'), 400, 100, 400); },
       ErrorKind::NoLatentHeat,
       [](const ProgramError& e) { As<ColumnError>(e); },
       {"There is no latent heat in the cube of a column\n", "",
        "try the other initial profile or another heating-steam pressure"},
       {"В кубе колонны нет теплоты парообразования\n", "",
        "попробуйте другое начальное приближение или другое давление греющего пара"}},
      {"a column without heat input",
       [this] {
         // Live steam without steam, feed or vapour feed.
         mixture = ColumnMixture(db, {kWater});
         // No trays and no flows leave the column without heat to scale its balances by. The error
         // is raised when the residuals are computed, not when the model is built.
         ColumnModel model(mixture, SampleColumnInputs(0, 'L'));
         Vector u, f;
         model.Residuals(u, f);
       },
       ErrorKind::ZeroHeatScale,
       [](const ProgramError& e) { As<ColumnError>(e); },
       {"The heat input of a column is zero\n", "", kWithoutInputHintEn},
       {"Подвод тепла в колонну равен нулю\n", "", kWithoutInputHintRu}},
      {"a column with nothing to scale its flows by",
       [this] {
         // The inputs are those of the case above. What differs is the call: the initial profile
         // needs a flow scale first, so the same empty column stops with another kind.
         mixture = ColumnMixture(db, {kWater});
         ColumnModel model(mixture, SampleColumnInputs(0, 'L'));
         InitialProfileUnknowns(model, true, 0, 0);
       },
       ErrorKind::ZeroFlowScale,
       [](const ProgramError& e) { As<ColumnError>(e); },
       {"The flow scale of a column is zero\n", "", kWithoutInputHintEn},
       {"Масштаб расходов колонны равен нулю\n", "", kWithoutInputHintRu}},
      {"a parameter file not found",
       [this, empty] { ReadParameterFile(db, ActivityModel::Nrtl, empty); },
       ErrorKind::ParameterFileNotFound,
       [empty](const ProgramError& e) {
         // The path is made of the directory searched, the method's name and .dat, and the error
         // carries the parts as well as the whole.
         const auto& error = As<ParameterFileNotFoundError>(e);
         EXPECT_EQ(error.directory(), empty);
         EXPECT_EQ(error.methodName(), "NRTL");
         EXPECT_EQ(error.path(), empty + "/NRTL.dat");
       },
       {"File " + empty + "/NRTL.dat is not retrieved\n", "",
        "NRTL.dat is looked for in the current directory, " + empty +
            "; \"rectify-files build NRTL.txt NRTL.dat\" makes it from its text source"},
       {"Файл " + empty + "/NRTL.dat не найден\n", "",
        "NRTL.dat ищется в текущем каталоге " + empty +
            "; его строит из текстового описания \"rectify-files build NRTL.txt NRTL.dat\""}},
      {"a parameter file cut short",
       [this] { ReadParameterFile(db, ActivityModel::Wilson, dir.path().string()); },
       ErrorKind::DataFileIncomplete,
       [incomplete](const ProgramError& e) {
         EXPECT_EQ(As<DataFileError>(e).path(), incomplete);
         EXPECT_EQ(As<DataFileError>(e).record(), 1u);  // the selection, after the count
       },
       {"Datafile " + incomplete + " is not complete\n", "",
        "\"rectify-files dump " + incomplete + "\" shows what the file holds"},
       {"Файл данных " + incomplete + " не полный\n", "",
        "что записано в файле, показывает \"rectify-files dump " + incomplete + "\""}},
      {"a parameter file of more components than the program has",
       [this] { ReadParameterFile(db, ActivityModel::Nrtl, dir.path().string()); },
       ErrorKind::DataFileIncorrect,
       [incorrect](const ProgramError& e) {
         EXPECT_EQ(As<DataFileError>(e).path(), incorrect);
         EXPECT_EQ(As<DataFileError>(e).record(), 0u);  // the count
       },
       {"Datafile " + incorrect + " is not correct\n", "",
        "\"rectify-files dump " + incorrect + "\" shows what the file holds"},
       {"Файл данных " + incorrect + " некорректен\n", "",
        "что записано в файле, показывает \"rectify-files dump " + incorrect + "\""}},
      {"a case file with a record no case holds",
       [this, caseFile] {
         // Reading fills caseData and works on the mixture, so both are set up anew here and
         // nothing left from elsewhere can affect the result.
         mixture = ColumnMixture(db, {kEthanol, kWater});
         caseData = CaseData{};
         // The reader takes its path from this field of the case, not from an argument of its own.
         caseData.CaseFileName = caseFile;
         ReadCaseFile(caseData, db, mixture);
       },
       ErrorKind::DataFileIncorrect,
       [caseFile](const ProgramError& e) {
         const auto& error = As<CaseRecordError>(e);
         EXPECT_EQ(error.path(), caseFile);
         EXPECT_EQ(error.reason(), CaseRecordError::Reason::Inadmissible);
         // Records are counted from 0, so 2 is the third block of 16 bytes written above, the one
         // that starts with the byte 7.
         EXPECT_EQ(error.record(), 2u);
         EXPECT_EQ(error.field(), "Units");
         EXPECT_EQ(error.value(), "7");
       },
       {"Datafile " + caseFile + " is not correct\n", caseFile + ": record 2, Units = 7",
        "\"rectify-files dump " + caseFile + "\" shows what the file holds"},
       {"Файл данных " + caseFile + " некорректен\n", caseFile + ": запись 2, Units = 7",
        "что записано в файле, показывает \"rectify-files dump " + caseFile + "\""}},
      {"a value of a case built in code outside its question's range",
       [this] {
         // The range is checked as soon as the value is given to the builder: Trays(99) throws at
         // once against 0 .. 69, before a case is asked for.
         mixture = ColumnMixture(db, {kEthanol, kWater});
         CaseInput(mixture, UnitBasis::Mass, 'l').Trays(99);
       },
       ErrorKind::ValueOutsideRange,
       [](const ProgramError& e) {
         const auto& error = As<CaseValueError>(e);
         EXPECT_EQ(error.value(), 99);
         EXPECT_EQ(error.low(), 0);
         EXPECT_EQ(error.high(), 69);
       },
       {"The tray count 99 lies outside 0 .. 69\n", "", ""},
       {"Число тарелок 99 лежит вне 0 .. 69\n", "", ""}},
  };
}

TEST_F(ErrorKinds, EachKindCarriesItsDataAndRendersInTheLanguageAskedFor) {
  // Collects the kinds actually thrown, so that the loop at the end can tell whether a listed kind
  // has lost its case.
  std::vector<ErrorKind> reached;
  for (const ErrorCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Both captures are made anew for each case, so output from one case cannot be blamed on the
    // next.
    testing::ConsoleCapture console;
    testing::ErrorCapture error;
    try {
      c.reach();
      // Reached only when nothing was thrown. The failure is recorded and the loop moves on, so
      // the kind is not counted as reached.
      ADD_FAILURE() << "no error";
      continue;
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      // what() gives the name of the kind and not the message, so it is the same in any language;
      // text meant for the user comes from message, detail and hint.
      EXPECT_EQ(e.what(), std::string(KindName(c.kind)));
      EXPECT_EQ(e.status(), kOrderlyStop);
      c.data(e);
      // Language 1 is English and 2 is Russian. The process stays at 2 throughout, so an error
      // that read the process's language instead of the argument would fail on the English pass.
      for (const auto& [language, shown] : {std::pair{1, c.english}, std::pair{2, c.russian}}) {
        EXPECT_EQ(e.message(language), shown.message) << language;
        EXPECT_EQ(e.detail(language), shown.detail) << language;
        EXPECT_EQ(e.hint(language), shown.hint) << language;
      }
      // Every language but English is Russian.
      EXPECT_EQ(e.message(0), c.russian.message);
      // An evaluation a solver may reject is one of the three kinds of the evaluation.
      const bool evaluation = c.kind == ErrorKind::OutsideTable || c.kind == ErrorKind::PowerDomain ||
                              c.kind == ErrorKind::BubblePointNotFound;
      // The check works in both directions: the three evaluation kinds must derive from
      // EvaluationError and the others must not. A solver that catches this base class would
      // otherwise swallow errors that no other trial point can cure.
      EXPECT_EQ(dynamic_cast<const EvaluationError*>(&e) != nullptr, evaluation);
      reached.push_back(e.kind());
    }
    // Nothing was printed on the way.
    EXPECT_EQ(console.text(), "");
    // Throwing and rendering leave both streams empty; printing is left to StopWith, which the
    // last test covers.
    EXPECT_EQ(error.text(), "");
  }
  // This list is kept by hand. A new kind needs a case in Cases() and an entry here, or nothing
  // will notice that it is not exercised.
  for (const ErrorKind kind :
       {ErrorKind::OutsideTable, ErrorKind::PowerDomain, ErrorKind::BubblePointNotFound, ErrorKind::NoLatentHeat,
        ErrorKind::ZeroHeatScale, ErrorKind::ZeroFlowScale, ErrorKind::NotInDatabase,
        ErrorKind::ParameterFileNotFound, ErrorKind::DataFileIncomplete, ErrorKind::DataFileIncorrect,
        ErrorKind::ValueOutsideRange}) {
    EXPECT_NE(std::find(reached.begin(), reached.end(), kind), reached.end()) << KindName(kind);
  }
}

// A solve that meets an error of the column ends with it, its kind giving
// how the solve ended: methanol boils above its density table at 20000 mm
// Hg, on the cube first.
TEST_F(ErrorKinds, ATableLeftEndsASolveWithItsKind) {
  mixture = ColumnMixture(db, {kMethanol});
  // The builder gets an ordinary pressure of 760, and the field of the finished case is then
  // raised to 2,666,000 Pa. This has to happen before ColumnProblem is built from the case, or the
  // solve would run at the ordinary pressure.
  CaseData c = CaseInput(mixture, UnitBasis::Mass, 'd').Trays(1).Steam(6000, 3).Pressure(760).Case();
  c.ColumnPressure = 20000 * 133.3L;
  const ColumnProblem problem(mixture, c);
  Vector flows;
  // Unknowns are numbered from 1 up to and including Unknowns(). The same small positive flow in
  // each is enough of a start, since the first evaluation already leaves the table.
  for (int k = 1; k <= problem.Unknowns(); ++k) flows[k] = 0.1L;
  // The solve returns normally and hands the error over in its summary, so no try block is needed
  // around it.
  const SolveResult result = SolveColumn(problem, StoredStart(flows), SolveOptions{});
  EXPECT_EQ(result.summary.termination, SolveTermination::OutsideTable);
  // Rethrowing a null exception_ptr is undefined behaviour, so an absent error must stop the test
  // here.
  ASSERT_TRUE(result.summary.error);
  try {
    // Rethrowing brings back the concrete type with its data. An error of another type passes the
    // handler below and fails the test.
    std::rethrow_exception(result.summary.error);
  } catch (const OutsideTableError& error) {
    // Stage 0 is the cube. It is evaluated before the tray, so the error names it although the
    // tray is at the same high pressure.
    EXPECT_EQ(error.stage(), 0);
    EXPECT_EQ(error.property(), "density");
  }
}

// The run prints an error in its own language: the message on the console,
// the detail and the hint on standard error.
TEST_F(ErrorKinds, TheStopPrintsTheErrorInTheLanguageOfTheRun) {
  // The language is an argument of StopWith, so both are tried although SetUp leaves the process
  // at 2.
  for (const int language : {1, 2}) {
    testing::ConsoleCapture console;
    testing::ErrorCapture error;
    // StatusOf returns the status with which the lambda stopped, which lets the test carry on and
    // read what was captured.
    EXPECT_EQ(testing::StatusOf([&] {
                try {
                  // The same lookup as in the first case of the table, so the texts expected below
                  // are that case's message, detail and hint.
                  InterpolateProperty(db, "comp.3", "density", 147.5L);
                } catch (const ProgramError& e) {
                  StopWith(e, language);
                }
              }),
              kOrderlyStop);
    // The console gets the message alone, without a prefix and, for this kind, without a line
    // break at the end.
    EXPECT_EQ(console.text(), language == 1 ? "An output for limits of an interval of values of argument"
                                            : "Выход за пределы интервала значений аргумента");
    // Standard error gets two lines, the detail first and then the hint, each led by "rectify: "
    // and closed by a line break. An exact comparison also rules out further output.
    EXPECT_EQ(error.text(),
              language == 1
                  ? "rectify: liquid density of comp.3 needed at 147.5 °C, table ends at 140 °C\nrectify: " +
                        kEvaluationHintEn + "\n"
                  : "rectify: плотность жидкости для comp.3 требуется при 147.5 °C, таблица кончается на 140 °C\n"
                    "rectify: " + kEvaluationHintRu + "\n");
  }
}

}  // namespace
}  // namespace rectify
