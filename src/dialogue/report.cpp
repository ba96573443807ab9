// The results report of the solved column: a heading that restates the case,
// the framed table of feeds and side draws, the table of the stages and the
// heat load of the dephlegmator. Every line ends with CR LF.

#include "dialogue/report.h"

#include <ostream>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "dialogue/texts.h"
#include "platform/text.h"

namespace rectify {
namespace {

using case_units::kPascalPerMmHg;
using case_units::kPercent;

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

// The name of component i in the run's language.
std::string_view NameOf(const Mixture& m, int i) { return m.ComponentNames[i].In(InterfaceLanguage()); }

// The column pressure of the heading, back in mm Hg.
std::string ColumnPressureText(const CaseData& c) { return FormatReal(c.ColumnPressure / kPascalPerMmHg, 6, 1); }

// The line of the trays as built: their efficiency, the drop per tray and
// the cube's pressure.
std::string TraysLine(const CaseData& c, const TrayDesign& trays) {
  const long double cube = c.ColumnPressure / kPascalPerMmHg + (c.TrayCount + 1) * trays.pressureDropMmHg;
  return Fill(Pick(dialogue_texts::kReportTrays), {EfficiencyText(trays, c.TrayCount),
                                                   ShortNumber(trays.pressureDropMmHg), FormatReal(cube, 0, 1)});
}

// The lines of the heading, its template filled with the case; where the
// trays are as built, their line follows the line of the pressures.
void WriteHeading(ReportWriter& w, const Mixture& m, const CaseData& c, const TrayDesign& trays,
                  const ReportTexts& texts) {
  std::string indexes;
  for (int i = 1; i <= m.ComponentCount; ++i) indexes += FormatInteger(i, 0) + "-" + std::string(NameOf(m, i)) + "; ";
  const std::string heading = Fill(Pick(dialogue_texts::kReportHeading),
                                   {texts.MixtureTitle, m.Model.name, FormatInteger(c.TrayCount, 0),
                                    ColumnPressureText(c), texts.HeatingWord, FormatReal(texts.SteamKgPerHour, 6, 1),
                                    FormatReal(c.SteamPressure, 4, 1), texts.UnitsWord, texts.FlowUnitText,
                                    texts.UnitsWord, indexes});
  constexpr int kPressureLine = 3;
  std::size_t start = 0;
  int line = 0;
  for (std::size_t end = heading.find('\n'); end != std::string::npos; end = heading.find('\n', start)) {
    w << std::string_view(heading).substr(start, end - start);
    w.EndLine();
    if (++line == kPressureLine && !trays.Ideal(c.TrayCount)) {
      w << TraysLine(c, trays);
      w.EndLine();
    }
    start = end + 1;
  }
  w << std::string_view(heading).substr(start);
  w.EndLine();
}

// A horizontal line of the frame over the N + 4 cells of the table.
void WriteRule(ReportWriter& w, int n, std::string_view left, std::string_view join, std::string_view right) {
  w << left << kRule;
  for (int k = 1; k <= n + 3; ++k) w << join << kRule;
  w << right;
  w.EndLine();
}

// The stages whose flow exceeds kListedFlow, in ascending stage order. The
// list holds 10 stages; a case file made by hand may carry flows on more
// stages, which are left out rather than written past the list.
StreamList ListedStages(const CaseData& c, const StageArray<long double>& flow) {
  StreamList list;
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    if (flow[j] > kListedFlow && list.count < kMaxFeeds) list.stage[++list.count] = j;
  }
  return list;
}

void WriteTableHeadings(ReportWriter& w, const Mixture& m, const ReportTexts& texts) {
  const int n = m.ComponentCount;
  w << kBar << Pick(dialogue_texts::kFeedStageTitle) << kBar << Pick(dialogue_texts::kFlowTitle) << kBar;
  for (int i = 1; i <= n; ++i) w << " " << NameOf(m, i) << kBar;
  w << Pick(dialogue_texts::kDrawStageTitle) << kBar << Pick(dialogue_texts::kFlowTitle) << kBar;
  w.EndLine();

  w << kBar << Pick(dialogue_texts::kFeedStageUnder) << kBar << texts.FlowUnitText << kBar;
  for (int i = 1; i <= n; ++i) w << texts.FractionUnitText << kBar;
  w << Pick(dialogue_texts::kDrawStageUnder) << kBar << texts.FlowUnitText << kBar;
  w.EndLine();
}

// Data row r: feed r of the list (its stage, flow and per cent of each
// component), then draw r (its stage and flow); blank cells where a list is
// shorter.
void WriteTableRow(ReportWriter& w, int n, const CaseData& c, const StreamList& feeds, const StreamList& draws,
                   int r) {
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

void WriteFeedDrawTable(ReportWriter& w, const Mixture& m, const CaseData& c, const ReportTexts& texts) {
  const int n = m.ComponentCount;
  const StreamList feeds = ListedStages(c, c.FeedFlow);
  const StreamList draws = ListedStages(c, c.DrawFlow);
  const int rows = feeds.count > draws.count ? feeds.count : draws.count;
  WriteRule(w, n, kTopLeft, kTopJoin, kTopRight);
  WriteTableHeadings(w, m, texts);
  WriteRule(w, n, kMidLeft, kMidJoin, kMidRight);
  for (int r = 1; r <= rows; ++r) WriteTableRow(w, n, c, feeds, draws, r);
  WriteRule(w, n, kBottomLeft, kBottomJoin, kBottomRight);
}

void WriteStageTable(ReportWriter& w, int n, const CaseData& c, const TrayStateRecord& tray) {
  w << dialogue_texts::kStageTableHeading;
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

ReportTexts TextsOf(const Mixture& m, const CaseData& c) {
  const bool mass = c.MassUnits();
  ReportTexts texts;
  texts.FlowUnitText = Pick(mass ? dialogue_texts::kFlowUnitMass : dialogue_texts::kFlowUnitMolar);
  texts.FractionUnitText = Pick(mass ? dialogue_texts::kFractionUnitMass : dialogue_texts::kFractionUnitMolar);
  texts.UnitsWord = Pick(mass ? dialogue_texts::kUnitsWordMass : dialogue_texts::kUnitsWordMolar);
  texts.HeatingWord = Pick(c.DeadSteam() ? dialogue_texts::kHeatingDead : dialogue_texts::kHeatingLive);
  for (int i = 1; i <= m.ComponentCount; ++i) {
    texts.MixtureTitle += "-";
    texts.MixtureTitle += NameOf(m, i);
  }
  texts.SteamKgPerHour = case_units::SteamFlowKgPerHour(c.SteamFlow, c.Units);
  return texts;
}

}  // namespace

void WriteReport(const Mixture& mixture, const CaseData& c, const TrayStateRecord& tray, std::ostream& out,
                 ConsoleEncoding encoding, const TrayDesign& trays) {
  const ReportTexts texts = TextsOf(mixture, c);
  ReportWriter w(out, encoding);
  WriteHeading(w, mixture, c, trays, texts);
  WriteFeedDrawTable(w, mixture, c, texts);
  WriteStageTable(w, mixture.ComponentCount, c, tray);

  w << Pick(dialogue_texts::kHeatLoad) << FormatReal(-tray.DephlegmatorLoad, 8, 2) << Pick(dialogue_texts::kKilowatt);
  w.EndLine();
  out.flush();
}

}  // namespace rectify
