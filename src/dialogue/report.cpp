// The results report of the solved column: a heading that restates the case,
// the framed table of feeds and side draws, the table of the stages and the
// heat load of the dephlegmator. Every line ends with CR LF.

#include "dialogue/report.h"

#include <ostream>
#include <string>
#include <string_view>

#include "column/tray_state.h"
#include "dialogue/case_data.h"
#include "platform/console.h"
#include "platform/text.h"

namespace rectify {
namespace {

using case_units::kPascalPerMmHg;
using case_units::kPercent;
using case_units::kSecondsPerHour;
using case_units::kSteamMolarMass;

// Unit texts of the report, by Units (1 mass, otherwise molar).
constexpr Text kFlowUnitMass{" kg/sec", " кг/сек"};
constexpr Text kFlowUnitMolar{" kmol/s", "кмоль/с"};
constexpr Text kFractionUnitMass{"% mass.", "% масс."};
constexpr Text kFractionUnitMolar{"% molar", "%мольн."};
constexpr Text kUnitsWordMass{" mass ", " массовые "};
constexpr Text kUnitsWordMolar{" molar ", " мольные "};
constexpr Text kHeatingDead{" dead ", " глухого "};
constexpr Text kHeatingLive{" live ", " острого "};

// The English heading.
constexpr std::string_view kEnTitle = " Outcomes of calculation of rectification process of a mixture ";
constexpr std::string_view kEnMethod = "Calculation of equilibrium on a method ";
constexpr std::string_view kEnTrays = "; number of trays ";
constexpr std::string_view kEnPressureIn = "; pressure in";
constexpr std::string_view kEnColumn = "a column";
constexpr std::string_view kEnMercury = " mm.of mercury; flow of a";
constexpr std::string_view kEnSteam = "heating steam ";
constexpr std::string_view kEnKgHourWith = " kg/hour, with";
constexpr std::string_view kEnPressure = "pressure";  // joined to "with" without a blank
constexpr std::string_view kEnKgfSm2 = " kgf/sm2.";
constexpr std::string_view kEnDenotations = "The denotations: N-number of a plate; L,V-";
constexpr std::string_view kEnFlowsOf = "flows of liquid and vapour";
constexpr std::string_view kEnPhases = " phases, ";
constexpr std::string_view kEnBoiling = "; t-boiling temperature of a mix, deg.C; ";
constexpr std::string_view kEnXandY = "X and Y-";
constexpr std::string_view kEnShares = "shares of components in liquid and vapour phases. ";
constexpr std::string_view kEnIndexes = " Conformity of indexes: ";

// The Russian heading.
constexpr std::string_view kRuTitle = "   Результаты расчета процесса ректификации смеси ";
constexpr std::string_view kRuMethod = "Расчет равновесия по методу ";
constexpr std::string_view kRuTrays = "; число тарелок ";
constexpr std::string_view kRuPressureIn = " давление в колонне ";
constexpr std::string_view kRuMercury = " мм.рт.ст.; расход";
constexpr std::string_view kRuSteam = "греющего пара ";
constexpr std::string_view kRuKgHourWith = " кг/час с давлением";
constexpr std::string_view kRuKgfSm2 = " кГс/см2.";
constexpr std::string_view kRuDenotations = "Обозначения: N-номер тарелки; L,V-";
constexpr std::string_view kRuFlowsOf = "расходы жидкой и паровой";
constexpr std::string_view kRuPhases = " фаз, ";
constexpr std::string_view kRuBoiling = "; t-температура кипения смеси, град.С; ";
constexpr std::string_view kRuXandY = "X и Y-";
constexpr std::string_view kRuShares = "доли компонентов в жидкой и паровой фазах.";
constexpr std::string_view kRuIndexes = "Соответствие индексов: ";

// Headings of the feed and draw table.
constexpr Text kFeedStageTitle{" Feed  ", "Тарелка"};
constexpr Text kFeedStageUnder{" tray  ", "питания"};
constexpr Text kFlowTitle{"Consum.", " Расход"};
constexpr Text kDrawStageTitle{" Catch ", "Тарелка"};
constexpr Text kDrawStageUnder{" tray  ", "отбора "};

constexpr std::string_view kStageTableHeading = "  N   t     L     V";

constexpr Text kHeatLoad{"A heat load on a dephlegmator ", "Тепловая нагрузка на дефлегматор "};
constexpr Text kKilowatt{" kwt", " кВт"};

// Frame of the feed and draw table (single-line box drawing).
constexpr std::string_view kTopLeft = "┌", kTopJoin = "┬", kTopRight = "┐";
constexpr std::string_view kMidLeft = "├", kMidJoin = "┼", kMidRight = "┤";
constexpr std::string_view kBottomLeft = "└", kBottomJoin = "┴", kBottomRight = "┘";
constexpr std::string_view kBar = "│";
// Cells of the feed and draw table are 7 characters wide between frame lines.
constexpr std::string_view kRule = "───────";

// A frame character written with a width: w - 1 blanks before it.
std::string Bar(int width) { return std::string(static_cast<std::size_t>(width - 1), ' ') + std::string(kBar); }
// A cell without a value.
std::string EmptyCell() { return Bar(8); }

constexpr long double kListedFlow = 1e-08L;  // smaller flows are not listed

// One line of the report at a time, encoded for its destination.
class ReportWriter {
 public:
  ReportWriter(std::ostream& out, ConsoleEncoding encoding) : out_(out), encoding_(encoding) {}
  ReportWriter& operator<<(std::string_view utf8) {
    line_ += utf8;
    return *this;
  }
  void EndLine() {
    out_ << EncodeFor(encoding_, line_) << "\r\n";
    line_.clear();
  }

 private:
  std::ostream& out_;
  ConsoleEncoding encoding_;
  std::string line_;
};

// What the report prints besides the case itself: its unit texts, the steam
// flow back in kg/hour, and the feed and draw lists rebuilt from the
// per-stage arrays. The case is left as it is.
struct ReportTexts {
  int language = 1;
  std::string_view FlowUnitText;
  std::string_view FractionUnitText;
  std::string_view UnitsWord;
  std::string_view HeatingWord;
  std::string MixtureTitle;
  long double SteamKgPerHour = 0;
};

// The stages with a feed, and with a draw, in ascending order (entries 1 .. count).
struct StreamList {
  int count = 0;
  int stage[kMaxFeeds + 1]{};
};
static_assert(kMaxFeeds == kMaxDraws, "one list type for feeds and draws");

// The column pressure of the heading, back in mm Hg.
std::string ColumnPressureText(const CaseRecord& c) { return FormatReal(c.ColumnPressure / kPascalPerMmHg, 6, 1); }

// "1-name; 2-name; ..." of the heading's last line.
void WriteIndexList(ReportWriter& w, const CaseRecord& c) {
  for (int i = 1; i <= c.ComponentCount; ++i) {
    w << FormatInteger(i, 0) << "-" << c.ComponentName[i] << "; ";
  }
}

void WriteHeadingEnglish(ReportWriter& w, const CaseRecord& c, const ReportTexts& texts) {
  w << kEnTitle << texts.MixtureTitle;
  w.EndLine();
  w << kEnMethod << c.MethodName << kEnTrays << FormatInteger(c.TrayCount, 0) << kEnPressureIn;
  w.EndLine();
  w << kEnColumn << ColumnPressureText(c) << kEnMercury << texts.HeatingWord << kEnSteam
    << FormatReal(texts.SteamKgPerHour, 6, 1) << kEnKgHourWith << kEnPressure << FormatReal(c.SteamPressure, 4, 1)
    << kEnKgfSm2;
  w.EndLine();
  w << kEnDenotations << texts.UnitsWord << kEnFlowsOf << kEnPhases << texts.FlowUnitText << kEnBoiling << kEnXandY
    << texts.UnitsWord << kEnShares;
  w.EndLine();
  w << kEnIndexes;
  WriteIndexList(w, c);
  w.EndLine();
}

void WriteHeadingRussian(ReportWriter& w, const CaseRecord& c, const ReportTexts& texts) {
  w << kRuTitle << texts.MixtureTitle;
  w.EndLine();
  w << kRuMethod << c.MethodName << kRuTrays << FormatInteger(c.TrayCount, 0) << kRuPressureIn;
  w.EndLine();
  w << ColumnPressureText(c) << kRuMercury << texts.HeatingWord << kRuSteam << FormatReal(texts.SteamKgPerHour, 6, 1)
    << kRuKgHourWith << FormatReal(c.SteamPressure, 4, 1) << kRuKgfSm2;
  w.EndLine();
  w << kRuDenotations << texts.UnitsWord << kRuFlowsOf;
  w.EndLine();
  w << kRuPhases << texts.FlowUnitText << kRuBoiling;
  w.EndLine();
  w << kRuXandY << texts.UnitsWord << kRuShares;
  w.EndLine();
  w << kRuIndexes;
  WriteIndexList(w, c);
  w.EndLine();
}

// A horizontal line of the frame over the N + 4 cells of the table.
void WriteRule(ReportWriter& w, const CaseRecord& c, std::string_view left, std::string_view join,
               std::string_view right) {
  w << left << kRule;
  for (int k = 1; k <= c.ComponentCount + 3; ++k) w << join << kRule;
  w << right;
  w.EndLine();
}

// The stages whose flow exceeds kListedFlow, in ascending stage order. The
// list holds 10 stages; a case file made by hand may carry flows on more
// stages, which are left out rather than written past the list.
StreamList ListedStages(const CaseRecord& c, const StageArray<long double>& flow) {
  StreamList list;
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    if (flow[j] > kListedFlow && list.count < kMaxFeeds) list.stage[++list.count] = j;
  }
  return list;
}

void WriteTableHeadings(ReportWriter& w, const CaseRecord& c, const ReportTexts& texts) {
  const int n = c.ComponentCount;
  w << kBar << Pick(kFeedStageTitle, texts.language) << kBar << Pick(kFlowTitle, texts.language) << kBar;
  for (int i = 1; i <= n; ++i) w << " " << c.ComponentName[i] << kBar;
  w << Pick(kDrawStageTitle, texts.language) << kBar << Pick(kFlowTitle, texts.language) << kBar;
  w.EndLine();

  w << kBar << Pick(kFeedStageUnder, texts.language) << kBar << texts.FlowUnitText << kBar;
  for (int i = 1; i <= n; ++i) w << texts.FractionUnitText << kBar;
  w << Pick(kDrawStageUnder, texts.language) << kBar << texts.FlowUnitText << kBar;
  w.EndLine();
}

// Data row r: feed r of the list (its stage, flow and per cent of each
// component), then draw r (its stage and flow); blank cells where a list is
// shorter.
void WriteTableRow(ReportWriter& w, const CaseRecord& c, const StreamList& feeds, const StreamList& draws, int r) {
  const int n = c.ComponentCount;
  if (r <= feeds.count) {
    const int j = feeds.stage[r];
    w << kBar << FormatInteger(j, 4) << Bar(4) << FormatReal(c.FeedFlow[j], 6, 3) << Bar(2);
    for (int i = 1; i <= n; ++i) w << FormatReal(kPercent * c.FeedComposition[i][j], 6, 3) << Bar(2);
  } else {
    w << kBar;
    for (int k = 1; k <= n + 2; ++k) w << EmptyCell();
  }
  if (r <= draws.count) {
    const int j = draws.stage[r];
    w << FormatInteger(j, 4) << Bar(4) << FormatReal(c.DrawFlow[j], 6, 3) << Bar(2);
  } else {
    w << EmptyCell() << EmptyCell();
  }
  w.EndLine();
}

void WriteFeedDrawTable(ReportWriter& w, const CaseRecord& c, const ReportTexts& texts) {
  const StreamList feeds = ListedStages(c, c.FeedFlow);
  const StreamList draws = ListedStages(c, c.DrawFlow);
  const int rows = feeds.count > draws.count ? feeds.count : draws.count;
  WriteRule(w, c, kTopLeft, kTopJoin, kTopRight);
  WriteTableHeadings(w, c, texts);
  WriteRule(w, c, kMidLeft, kMidJoin, kMidRight);
  for (int r = 1; r <= rows; ++r) WriteTableRow(w, c, feeds, draws, r);
  WriteRule(w, c, kBottomLeft, kBottomJoin, kBottomRight);
}

void WriteStageTable(ReportWriter& w, const CaseRecord& c, const TrayStateRecord& tray) {
  const int n = c.ComponentCount;
  w << kStageTableHeading;
  for (int i = 1; i <= n; ++i) w << "     x" << FormatInteger(i, 0) << "     y" << FormatInteger(i, 0);
  w.EndLine();
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    const long double celsius = case_units::CelsiusOf(tray.TrayTemperature[j]);
    w << FormatInteger(j, 3) << FormatReal(celsius, 6, 2) << FormatReal(tray.LiquidFlow[j], 6, 3)
      << FormatReal(tray.VapourFlow[j], 6, 3);
    for (int i = 1; i <= n; ++i) {
      w << FormatReal(tray.LiquidFraction[i][j], 7, 4) << FormatReal(tray.VapourFraction[i][j], 7, 4);
    }
    w.EndLine();
  }
}

ReportTexts TextsOf(const CaseRecord& c) {
  const bool mass = c.Units == 1;
  ReportTexts texts;
  texts.language = c.Language;
  texts.FlowUnitText = Pick(mass ? kFlowUnitMass : kFlowUnitMolar, c.Language);
  texts.FractionUnitText = Pick(mass ? kFractionUnitMass : kFractionUnitMolar, c.Language);
  texts.UnitsWord = Pick(mass ? kUnitsWordMass : kUnitsWordMolar, c.Language);
  texts.HeatingWord = Pick(IsDeadSteam(c.HeatingMode) ? kHeatingDead : kHeatingLive, c.Language);
  for (int i = 1; i <= c.ComponentCount; ++i) {
    texts.MixtureTitle += "-";
    texts.MixtureTitle += c.ComponentName[i];
  }
  // Back to kg/hour of steam: kmol/s of water in molar units.
  texts.SteamKgPerHour = mass ? c.SteamFlow * kSecondsPerHour : c.SteamFlow * kSteamMolarMass * kSecondsPerHour;
  return texts;
}

}  // namespace

void WriteReport(const CaseRecord& c, const TrayStateRecord& tray, std::ostream& out, ConsoleEncoding encoding) {
  const ReportTexts texts = TextsOf(c);
  ReportWriter w(out, encoding);
  if (c.Language == 1) {
    WriteHeadingEnglish(w, c, texts);
  } else {
    WriteHeadingRussian(w, c, texts);
  }
  WriteFeedDrawTable(w, c, texts);
  WriteStageTable(w, c, tray);

  w << Pick(kHeatLoad, c.Language) << FormatReal(-tray.DephlegmatorLoad, 8, 2) << Pick(kKilowatt, c.Language);
  w.EndLine();
  out.flush();
}

}  // namespace rectify
