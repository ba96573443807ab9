/*
 * Draws the solved column as one SVG page: temperature and composition side by side over a shared
 * vertical stage scale, with the streams marked across both. ProfilePlot first turns the CSV table
 * into checked numbers, so a missing column or an out-of-range value throws CsvError before any
 * drawing starts. Layout then fixes the height of each stage, and the panels, marks and curves
 * take their vertical positions from it. Drawing order matters because SVG paints later elements
 * over earlier ones: panels, marks, then curves.
 */
#include "profile_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plot_axis.h"
#include "results_summary.h"
#include "svg_writer.h"
#include "texts.h"

namespace rectify::files {
namespace {

// The page, in SVG user units (pixels).
constexpr double kWidth = 1000;
constexpr double kTitleY = 28, kSubtitleY = 50;
// The frame starts at most 22 units above this, at 86, and the panel title sits 9 higher, at 77,
// which leaves it below the subtitle at 50.
constexpr double kPanelTop = 108;  // the highest stage
constexpr double kStageLabelRight = 120;
constexpr double kTemperatureLeft = 132, kTemperatureRight = 392;
constexpr double kFractionLeft = 432, kFractionRight = 782;
constexpr double kMarkLabelLeft = 804;
constexpr double kFontSize = 12, kSmallFontSize = 11;
constexpr double kLabelSpacing = 14;  // between stacked labels of the marks
// Stage spacing: the column fills about kColumnHeight, within these bounds.
constexpr double kColumnHeight = 420, kMinStageStep = 16, kMaxStageStep = 44;

constexpr std::string_view kGrid = "#e3e3e3";
constexpr std::string_view kFrame = "#777777";
constexpr std::string_view kTemperatureColour = "#8c2d04";
constexpr std::string_view kInColour = "#1b7837";   // feeds and live steam enter
constexpr std::string_view kOutColour = "#b35806";  // draws and the bottoms leave
constexpr std::string_view kVapourDash = "7 4";

// The columns of the table the picture needs, as numbers, stage by stage.
struct Profiles {
  std::size_t stages = 0;
  std::vector<double> t, feed, steam, draw;  // flows per hour
  double bottoms = 0;                        // L(0) per hour
  std::vector<std::string> substances;
  std::vector<std::vector<double>> x, y;  // [component][stage]
};

int RequiredColumn(const ResultsCsv& table, const std::string& name) {
  const int k = table.Column(name);
  if (k < 0) throw CsvError(0, SayBoth(texts::kCsvNoColumn, {name}));
  return k;
}

// The ranges a picture takes: temperatures of a column (°C), fractions with
// the room a solver's overshoot needs, flows (per hour) of any column.
struct Range {
  double low, high;
};
constexpr Range kTemperatureRange{-100, 1000};
constexpr Range kFractionRange{-1, 2};
constexpr Range kFlowRange{-1e9, 1e9};

std::string RangeEnd(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// A field of a row as a number inside the range; anything else is refused
// with the row's line and the column.
double NumberIn(const ResultsCsv& table, std::size_t row, int column, Range range) {
  const double v = NumberAt(table, row, column);
  if (v < range.low || v > range.high) {
    throw CsvError(table.rowLines.at(row),
                   SayBoth(texts::kCsvOutOfRange, {table.rows[row][static_cast<std::size_t>(column)],
                                                   table.header[static_cast<std::size_t>(column)],
                                                   RangeEnd(range.low), RangeEnd(range.high)}));
  }
  return v;
}

std::vector<double> ColumnValues(const ResultsCsv& table, const std::string& name, Range range) {
  const int k = RequiredColumn(table, name);
  std::vector<double> values;
  for (std::size_t j = 0; j < table.rows.size(); ++j) values.push_back(NumberIn(table, j, k, range));
  return values;
}

Profiles ReadProfiles(const ResultsCsv& table) {
  Profiles p;
  p.stages = table.rows.size();
  p.t = ColumnValues(table, "t_C", kTemperatureRange);
  // The amount is part of the column names: "kg" leads to feed_kg_h, steam_kg_h and so on. Without
  // it no flow column can be looked up, hence the check before the first of them.
  const std::string amount = table.Amount();
  if (amount.empty()) throw CsvError(0, SayBoth(texts::kCsvNoColumn, {"feed_..._h"}));
  p.feed = ColumnValues(table, "feed_" + amount + "_h", kFlowRange);
  p.steam = ColumnValues(table, "steam_" + amount + "_h", kFlowRange);
  p.draw = ColumnValues(table, "draw_" + amount + "_h", kFlowRange);
  // The bottoms flow is the liquid leaving stage 0, so only the first row is read; the table needs
  // at least one row here.
  p.bottoms = NumberIn(table, 0, RequiredColumn(table, "L_" + amount + "_h"), kFlowRange);
  p.substances = table.Substances();
  if (p.substances.empty()) throw CsvError(0, SayBoth(texts::kCsvNoColumn, {"x_..."}));
  for (const std::string& name : p.substances) {
    p.x.push_back(ColumnValues(table, "x_" + name, kFractionRange));
    p.y.push_back(ColumnValues(table, "y_" + name, kFractionRange));
  }
  return p;
}

// The words of the picture in the language of its run, and its units.
struct Words {
  int language = 1;
  std::string flowUnit, fractionUnit;  // "kg/h", "kg/kg"

  Words(const ResultsCsv& table, int lang) : language(lang) {
    // This is the translated word for the page, while the column names use the raw amount.
    // Anything but "kg" is shown as kmol.
    const std::string amount(Pick(table.Amount() == "kg" ? texts::kPlotKg : texts::kPlotKmol, language));
    flowUnit = Say(texts::kPlotPerHour, {amount});
    fractionUnit = amount + "/" + amount;
  }
  std::string Say(const Text& text, std::initializer_list<std::string_view> values = {}) const {
    return Fill(Pick(text, language), values);
  }
};

// A value of the table's summary for the titles: a number shortened, a
// reflux ratio without distillate as the infinity it is, and no "nan".
std::string ShortValue(const std::string& text, int digits, const Words& words) {
  char* end = nullptr;
  // The end pointer stops at the first character that is not part of the number, so a text such as
  // "12 a" is returned unchanged. strtod also reads "inf" and "nan", which the next lines replace.
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') return text;
  if (std::isnan(v)) return words.Say(texts::kPlotNotANumber);
  if (std::isinf(v)) return v > 0 ? "\u221e" : "\u2212\u221e";
  return Short(v, digits);
}

// Converts stage numbers to heights on the page. SVG y grows downward, so the top stage gets the
// smallest y and stage 0 the largest.
class Layout {
 public:
  // top_ must stay declared before step_, because members are initialised in declaration order and
  // step_ is computed from it. With 15 stages 420 / 14 gives 30 per stage; 10 stages would give
  // 46.7 and are held at 44, and 30 stages would give 14.5 and are raised to 16, so the column
  // grows past 420. A single stage divides by 1, not 0.
  explicit Layout(std::size_t stages)
      : top_(static_cast<int>(stages) - 1),
        step_(std::clamp(kColumnHeight / std::max(top_, 1), kMinStageStep, kMaxStageStep)) {}
  double StageY(std::size_t j) const { return kPanelTop + (top_ - static_cast<double>(j)) * step_; }
  // Half a step of room above and below the end stages, but at least 10: the smallest step of 16
  // would give only 8.
  double Pad() const { return std::max(step_ / 2, 10.0); }
  double FrameTop() const { return kPanelTop - Pad(); }
  double FrameBottom() const { return StageY(0) + Pad(); }

 private:
  int top_;
  double step_;
};



void DrawPanel(SvgWriter& svg, const Layout& layout, const Axis& axis, double left, double right,
               std::size_t stages, std::string_view title, const std::string& axisTitle) {
  const double top = layout.FrameTop(), bottom = layout.FrameBottom();
  for (std::size_t j = 0; j < stages; ++j) {
    svg.Line({left, layout.StageY(j)}, {right, layout.StageY(j)}, Solid(kGrid, 1));
  }
  // Adding the step repeatedly gathers rounding error; the extra half step keeps the last tick
  // from being lost, without admitting one more.
  for (double v = axis.lo; v <= axis.hi + axis.step / 2; v += axis.step) {
    const double x = MapOnto(v, axis, left, right);
    svg.Line({x, top}, {x, bottom}, Solid(kGrid, 1));
    svg.Line({x, bottom}, {x, bottom + 5}, Solid(kFrame, 1));
    svg.Text({x, bottom + 18}, TickText(v, axis.step), kSmallFontSize, Anchor::Middle);
  }
  svg.Rect(left, top, right - left, bottom - top, Solid(kFrame, 1));
  svg.Text({(left + right) / 2, top - 9}, title, 13, Anchor::Middle, "black", true);
  svg.Text({(left + right) / 2, bottom + 38}, axisTitle, kFontSize, Anchor::Middle);
}

void DrawStageAxis(SvgWriter& svg, const Layout& layout, std::size_t stages, const Words& words) {
  for (std::size_t j = 0; j < stages; ++j) {
    std::string label = std::to_string(j);
    if (j == 0) label = words.Say(texts::kPlotCube) + "  " + label;
    if (j + 1 == stages) label = words.Say(texts::kPlotDephlegmator) + "  " + label;
    svg.Text({kStageLabelRight, layout.StageY(j) + 4}, label, kSmallFontSize, Anchor::End);
  }
  svg.VerticalText({18, (layout.FrameTop() + layout.FrameBottom()) / 2}, words.Say(texts::kPlotStage), kFontSize);
}

void DrawSeries(SvgWriter& svg, const Layout& layout, const std::vector<double>& values, const Axis& axis,
                double left, double right, std::string_view colour, bool dashed, std::string_view title) {
  std::vector<Point> points;
  for (std::size_t j = 0; j < values.size(); ++j) points.push_back({MapOnto(values[j], axis, left, right), layout.StageY(j)});
  svg.Polyline(points, {colour, 2.2, dashed ? kVapourDash : std::string_view{}}, "series", title);
  // The circles follow the line so that the white fill of a dashed, vapour series covers it.
  for (const Point& p : points) svg.Circle(p, 2.8, {colour, 1.4, {}, dashed ? "white" : colour});
}

// A stream entering or leaving on a stage, with the label beside the column.
struct Mark {
  std::size_t stage = 0;
  bool in = false;
  std::string label;
};

std::vector<Mark> MarksOf(const Profiles& p, const Words& words) {
  std::vector<Mark> marks;
  const auto label = [&](std::string_view arrow, const Text& what, double flow) {
    return std::string(arrow) + " " + words.Say(what) + " " + Short(flow, 6) + " " + words.flowUnit;
  };
  for (std::size_t j = 0; j < p.stages; ++j) {
    if (p.steam[j] > 0) marks.push_back({j, true, label("\u2190", texts::kPlotLiveSteam, p.steam[j])});
    if (p.feed[j] > 0) marks.push_back({j, true, label("\u2190", texts::kPlotFeed, p.feed[j])});
    if (p.draw[j] > 0) {
      // A draw from the top stage is the distillate; on the other stages it is a side draw.
      const Text& what = j + 1 == p.stages ? texts::kPlotDistillate : texts::kPlotDraw;
      marks.push_back({j, false, label("\u2192", what, p.draw[j])});
    }
    // The bottoms are marked even with zero flow, unlike the other streams, which need a positive
    // one.
    if (j == 0) marks.push_back({j, false, label("\u2192", texts::kPlotBottoms, p.bottoms)});
  }
  return marks;
}

// Each mark: a dotted line across both panels and its label, the labels
// stacked so that none covers another.
void DrawMarks(SvgWriter& svg, const Layout& layout, const std::vector<Mark>& marks) {
  std::vector<std::pair<double, const Mark*>> labels;
  // The pointers refer to elements of marks, which must not change or go away while labels is in
  // use. Adding 4 puts the text baseline slightly below the stage line.
  for (const Mark& m : marks) labels.emplace_back(layout.StageY(m.stage) + 4, &m);
  // Sorted from the top of the page down; the stable sort keeps streams of one stage in the order
  // MarksOf listed them.
  std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  double lowest = -1e9;
  for (auto& [y, m] : labels) {
    // Labels move only downward. Three streams at 200 and one at 216 end up at 200, 214, 228 and
    // 242.
    y = std::max(y, lowest + kLabelSpacing);
    lowest = y;
    const std::string_view colour = m->in ? kInColour : kOutColour;
    const double stageY = layout.StageY(m->stage);
    svg.Line({kTemperatureLeft, stageY}, {kFractionRight + 6, stageY}, Dashed(colour, 1.2, "2 3"));
    // Subtracting 4 undoes the baseline shift, so an unmoved label gets a level leader and a
    // shifted one a slanting leader.
    svg.Line({kFractionRight + 6, stageY}, {kMarkLabelLeft - 4, y - 4}, Solid(colour, 1));
    svg.Text({kMarkLabelLeft, y}, m->label, kSmallFontSize, Anchor::Start, colour);
  }
}

void DrawLegend(SvgWriter& svg, const std::vector<std::string>& labels, double top, const Words& words) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Must be the same choice as in ProfilePlot, or the legend would name the wrong curve. The
    // palette has four colours, and a fifth component starts it again.
    const std::string_view colour = kSeriesColours[i % std::size(kSeriesColours)];
    const double y = top + static_cast<double>(i) * 18;
    const double x = kFractionLeft;
    svg.Line({x, y - 4}, {x + 30, y - 4}, Solid(colour, 2.2));
    svg.Text({x + 38, y}, words.Say(texts::kPlotLiquid, {labels[i]}), kFontSize);
    svg.Line({x + 230, y - 4}, {x + 260, y - 4}, Dashed(colour, 2.2, kVapourDash));
    svg.Text({x + 268, y}, words.Say(texts::kPlotVapour, {labels[i]}), kFontSize);
  }
}

// "Wilson: comp.1 (ethanol) – comp.2 (water), 8 trays, 760 mm Hg" and the
// line of the operating conditions and products below it.
std::pair<std::string, std::string> Titles(const SummaryCsv& summary, const std::vector<std::string>& labels,
                                           const Words& words) {
  const auto value = [&](std::string_view quantity, int digits) {
    return ShortValue(summary.Value(quantity), digits, words);
  };
  std::string mixture;
  for (const std::string& label : labels) mixture += (mixture.empty() ? "" : " \u2013 ") + label;
  const std::string title = words.Say(texts::kPlotTitle, {summary.Value("method"), mixture, summary.Value("trays"),
                                                          value("column_pressure_mmHg", 6)});
  // Only the exact words select molar units or, below, dead steam; any other value falls to mass
  // units and live steam.
  const Text& units = summary.Value("units") == "molar" ? texts::kPlotMolarUnits : texts::kPlotMassUnits;
  const Text& heating = summary.Value("heating") == "dead steam" ? texts::kPlotDeadSteam : texts::kPlotLiveSteam;
  const std::string subtitle =
      words.Say(texts::kPlotSubtitle, {words.Say(units), words.Say(heating), value("steam_flow_kg_h", 6),
                                       value("steam_pressure_kgf_cm2", 4), value("reflux_ratio", 4),
                                       value("dephlegmator_heat_removed_kW", 5)});
  return {title, subtitle};
}

}  // namespace

std::string ProfilePlot(const ResultsCsv& table, const SummaryCsv& summary, int language) {
  // ReadProfiles goes first: it rejects a table without an amount, which Words would otherwise
  // show as kmol.
  const Profiles p = ReadProfiles(table);
  const Words words(table, language);
  const std::vector<std::string> labels = ComponentLabels(p.substances, language);
  const Layout layout(p.stages);
  const auto [title, subtitle] = Titles(summary, labels, words);

  // Starting from 0 and 1 keeps the whole fraction range on the axis; values outside only widen
  // it. A lowest value of -0.02 gives steps of 0.2 from -0.2 to 1.
  double lo = 0, hi = 1;
  for (const auto* series : {&p.x, &p.y}) {
    for (const auto& values : *series) {
      lo = std::min(lo, *std::min_element(values.begin(), values.end()));
      hi = std::max(hi, *std::max_element(values.begin(), values.end()));
    }
  }
  const Axis fractions = AxisOver(lo, hi, 5);
  const Axis temperature = AxisOver(*std::min_element(p.t.begin(), p.t.end()), *std::max_element(p.t.begin(), p.t.end()), 4);

  // The 66 units clear the tick labels and the axis title, which sits 38 below the frame. Each
  // legend row takes 18, the same spacing DrawLegend uses; ten stages and two components put the
  // legend at 592 and make the page 640 high.
  const double legendTop = layout.FrameBottom() + 66;
  const double height = legendTop + static_cast<double>(labels.size()) * 18 + 12;
  SvgWriter svg(kWidth, height, title + "; " + subtitle);
  svg.Text({kWidth / 2, kTitleY}, title, FittingBoldSize(title, 17, kWidth - 40), Anchor::Middle, "black", true);
  svg.Text({kWidth / 2, kSubtitleY}, subtitle, kFontSize, Anchor::Middle);

  DrawPanel(svg, layout, temperature, kTemperatureLeft, kTemperatureRight, p.stages, words.Say(texts::kPlotTemperature),
            "t [\u00b0C]");
  DrawPanel(svg, layout, fractions, kFractionLeft, kFractionRight, p.stages, words.Say(texts::kPlotComposition),
            words.Say(texts::kPlotFractionAxis, {words.fractionUnit}));
  DrawStageAxis(svg, layout, p.stages, words);
  DrawMarks(svg, layout, MarksOf(p, words));

  DrawSeries(svg, layout, p.t, temperature, kTemperatureLeft, kTemperatureRight, kTemperatureColour, false, "t_C");
  for (std::size_t i = 0; i < p.substances.size(); ++i) {
    const std::string_view colour = kSeriesColours[i % std::size(kSeriesColours)];
    DrawSeries(svg, layout, p.x[i], fractions, kFractionLeft, kFractionRight, colour, false, "x_" + p.substances[i]);
    DrawSeries(svg, layout, p.y[i], fractions, kFractionLeft, kFractionRight, colour, true, "y_" + p.substances[i]);
  }
  DrawLegend(svg, labels, legendTop, words);
  return svg.Finish();
}

}  // namespace rectify::files
