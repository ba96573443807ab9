/*
 * Draws the results of a sweep as one SVG picture, with panels stacked under a title and all
 * sharing the swept axis. SweepPlot first takes the swept values and the chosen columns out of the
 * table, which is where missing columns and unusable fields raise CsvError, before any drawing
 * starts. Columns that differ only in their substance share a panel. Row order ties the data
 * together: entry k of a series belongs to swept value k. Page then draws the frames, curves and
 * crosses, and Legend names the columns.
 */
#include "sweep_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "plot_axis.h"
#include "results_summary.h"
#include "svg_writer.h"
#include "texts.h"

namespace rectify::files {
namespace {

// The page, in SVG user units (pixels).
constexpr double kWidth = 1000;
constexpr double kTitleY = 28, kSubtitleY = 50;
constexpr double kLeft = 110, kRight = 950;
// Panel tops lie 292 apart: 96, 388, 680 and so on. The gap has to hold the tick labels and axis
// title below one panel (down to 38) and the legend above the next (12 up).
constexpr double kFirstPanelTop = 96, kPanelHeight = 200, kPanelGap = 92;
constexpr double kFontSize = 12, kSmallFontSize = 11;
constexpr double kLargest = 1e12;  // the magnitude of a value a picture takes

constexpr std::string_view kGrid = "#e3e3e3";
constexpr std::string_view kFrame = "#777777";
constexpr std::string_view kFailedColour = "#b35806";

// An axis over the values, at least a millionth of their size wide where
// they differ at all, so that its steps stay apart in a double (values that
// do not differ get AxisOver's axis of 1 around them).
Axis ValuesAxis(double lo, double hi, int wanted) {
  // For 1000000 and 1000000.5 least is about 1, more than their difference of 0.5, so the axis is
  // asked for about 999999.25 to 1000001.25. The 1.0 in the maximum keeps least from shrinking to
  // nothing for values near zero.
  const double least = 1e-6 * std::max({std::fabs(lo), std::fabs(hi), 1.0});
  if (hi - lo >= 1e-9 && hi - lo < least) {
    const double middle = lo / 2 + hi / 2;
    lo = middle - least;
    hi = middle + least;
  }
  return AxisOver(lo, hi, wanted);
}

// A column's values, point by point; none where the point gave none.
struct Series {
  std::string column;
  // One entry for each table row, gaps included, so that the index also fits the swept values.
  std::vector<std::optional<double>> values;
};

// The columns drawn on one panel.
struct Panel {
  std::string key;
  std::vector<Series> series;
};

int RequiredColumn(const ResultsCsv& table, const std::string& name) {
  const int k = table.Column(name);
  // The 0 stands where other errors give a row's line, since a missing column belongs to no row.
  if (k < 0) throw CsvError(0, SayBoth(texts::kCsvNoColumn, {name}));
  return k;
}

// A field as a number a picture takes: none where it is empty, not a number
// or infinite (written so by rectify); otherwise it must be one.
std::optional<double> ValueAt(const ResultsCsv& table, std::size_t row, int column) {
  const std::string& field = table.rows[row][static_cast<std::size_t>(column)];
  // These spellings are tested before NumberAt reads the field, so that they become gaps in the
  // curve rather than go on to the number and range checks.
  if (field.empty() || field == "nan" || field == "inf" || field == "-inf") return std::nullopt;
  const double v = NumberAt(table, row, column);
  if (std::fabs(v) > kLargest) {
    throw CsvError(table.rowLines[row], SayBoth(texts::kCsvOutOfRange,
                                                {field, table.header[static_cast<std::size_t>(column)],
                                                 Short(-kLargest, 3), Short(kLargest, 3)}));
  }
  return v;
}

// The substances of the table, from its distillate's fractions.
std::vector<std::string> SubstancesOf(const ResultsCsv& table) {
  std::vector<std::string> names;
  const std::string_view prefix = "distillate_x_";
  for (const std::string& field : table.header) {
    if (field.starts_with(prefix)) names.push_back(field.substr(prefix.size()));
  }
  return names;
}

// The panel of a column: the column without its substance, where it ends
// with one ("distillate_x_", "recovery_bottoms_"), or the column alone.
std::string PanelKey(const std::string& column, const std::vector<std::string>& substances) {
  for (const std::string& substance : substances) {
    // The "+ 1" demands some text before the underscore. The key keeps that underscore:
    // "recovery_bottoms_water" with "water" gives "recovery_bottoms_".
    if (column.size() > substance.size() + 1 && column.ends_with("_" + substance)) {
      return column.substr(0, column.size() - substance.size());
    }
  }
  return column;
}

// Panels stand in the order in which their keys first appear, and series in the order of columns.
// So "distillate_x_ethanol", another column and "distillate_x_water" give two panels, the first
// with both fractions. A column named twice is drawn twice.
std::vector<Panel> PanelsOf(const ResultsCsv& table, const std::vector<std::string>& columns) {
  const std::vector<std::string> substances = SubstancesOf(table);
  std::vector<Panel> panels;
  for (const std::string& column : columns) {
    const int k = RequiredColumn(table, column);
    Series series{column, {}};
    for (std::size_t row = 0; row < table.rows.size(); ++row) series.values.push_back(ValueAt(table, row, k));
    const std::string key = PanelKey(column, substances);
    auto panel = std::find_if(panels.begin(), panels.end(), [&](const Panel& p) { return p.key == key; });
    // insert returns an iterator into the vector as it is after growing; the old end would no
    // longer be valid.
    if (panel == panels.end()) panel = panels.insert(panels.end(), Panel{key, {}});
    panel->series.push_back(std::move(series));
  }
  return panels;
}

// The swept values, every one a number.
std::vector<double> SweptValues(const ResultsCsv& table) {
  const int k = RequiredColumn(table, "value");
  std::vector<double> values;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::optional<double> v = ValueAt(table, row, k);
    // A gap is allowed in a series but not here: a point without a swept value has no place on the
    // axis, and leaving it out would shift the later values against their rows.
    if (!v) throw CsvError(table.rowLines[row], SayBoth(texts::kCsvNotANumber, {table.rows[row][static_cast<std::size_t>(k)], "value"}));
    values.push_back(*v);
  }
  return values;
}

// Ties the picture's wording to one language, while the errors use SayBoth.
struct Words {
  int language = 1;
  std::string Say(const Text& text, std::initializer_list<std::string_view> values = {}) const {
    return Fill(Pick(text, language), values);
  }
};

// "Wilson: comp.1 (ethanol) – comp.2 (water), 8 trays, 760 mm Hg" and the
// line of the sweep below it.
std::pair<std::string, std::string> Titles(const ResultsCsv& table, const SummaryCsv& summary, int solved,
                                           const Words& words) {
  std::vector<std::string> substances;
  // Numbers run from 1 and stop at the first empty value, so a component_3 after an empty
  // component_2 is not taken.
  for (int i = 1; !summary.Value("component_" + std::to_string(i)).empty(); ++i) {
    substances.push_back(summary.Value("component_" + std::to_string(i)));
  }
  std::string mixture;
  for (const std::string& label : ComponentLabels(substances, words.language)) {
    mixture += (mixture.empty() ? "" : " \u2013 ") + label;
  }
  const std::string title = words.Say(texts::kPlotTitle, {summary.Value("method"), mixture, summary.Value("trays"),
                                                          summary.Value("column_pressure_mmHg")});
  // The subtitle gives the first and last rows as they stand, not the smallest and largest value:
  // a sweep from 5 down to 1 reads in that order, though the axis rises. The table must have at
  // least one row.
  const std::vector<std::string>& first = table.rows.front();
  const std::vector<std::string>& last = table.rows.back();
  const auto field = [&](const std::vector<std::string>& row, const char* name) {
    return row[static_cast<std::size_t>(table.Column(name))];
  };
  const std::string unit = field(first, "unit");
  const std::string subtitle = words.Say(
      texts::kPlotSweepSubtitle, {field(first, "swept"), field(first, "value"), field(last, "value"),
                                  unit.empty() ? unit : " " + unit, std::to_string(table.rows.size()),
                                  std::to_string(solved)});
  return {title, subtitle};
}

// Draws on the panels with one swept axis, worked out once so that they line up. It keeps
// references, so the writer and the swept values must outlive it, and there must be at least one
// swept value, since the smallest and largest are dereferenced.
class Page {
 public:
  Page(SvgWriter& svg, const std::vector<double>& swept) : svg_(svg), swept_(swept) {
    const auto [lo, hi] = std::minmax_element(swept.begin(), swept.end());
    x_ = ValuesAxis(*lo, *hi, 8);
  }

  double X(double v) const { return MapOnto(v, x_, kLeft, kRight); }

  // The frame of a panel, its grids and both axes' ticks.
  void Frame(double top, const Axis& y, const std::string& xTitle) {
    const double bottom = top + kPanelHeight;
    // The half step lets the last tick through when the repeated sum drifts slightly past hi: from
    // 0 to 1 by 0.2 the limit is 1.1, which still shuts out 1.2. Each addition must change v or
    // the loop would not end, which is why ValuesAxis widens very narrow ranges.
    for (double v = y.lo; v <= y.hi + y.step / 2; v += y.step) {
      // Bottom is passed before top because SVG's y grows downwards, while larger values belong
      // higher up.
      const double at = MapOnto(v, y, bottom, top);
      svg_.Line({kLeft, at}, {kRight, at}, Solid(kGrid, 1));
      svg_.Text({kLeft - 8, at + 4}, TickText(v, y.step), kSmallFontSize, Anchor::End);
    }
    for (double v = x_.lo; v <= x_.hi + x_.step / 2; v += x_.step) {
      const double at = X(v);
      svg_.Line({at, top}, {at, bottom}, Solid(kGrid, 1));
      svg_.Line({at, bottom}, {at, bottom + 5}, Solid(kFrame, 1));
      svg_.Text({at, bottom + 18}, TickText(v, x_.step), kSmallFontSize, Anchor::Middle);
    }
    // Drawn after the grid so that the border covers the ends of its lines; the fill of "none"
    // leaves the grid visible.
    svg_.Rect(kLeft, top, kRight - kLeft, bottom - top, Solid(kFrame, 1));
    svg_.Text({(kLeft + kRight) / 2, bottom + 38}, xTitle, kFontSize, Anchor::Middle);
  }

  // A series: a polyline for each run of points without a gap, a circle at
  // every point.
  void Draw(const Series& series, const Axis& y, double top, std::string_view colour) {
    const double bottom = top + kPanelHeight;
    std::vector<Point> run;
    // Ends the current run. Values 1, 2, none, 4 give a line through the first two points and a
    // lone circle for the last, as a line needs two points. Circles come after the line and so lie
    // on it.
    const auto flush = [&] {
      if (run.size() > 1) svg_.Polyline(run, Solid(colour, 2.2), "series", series.column);
      for (const Point& p : run) svg_.Circle(p, 2.8, {colour, 1.4, {}, colour});
      run.clear();
    };
    for (std::size_t k = 0; k < series.values.size(); ++k) {
      if (series.values[k]) {
        run.push_back({X(swept_[k]), MapOnto(*series.values[k], y, bottom, top)});
      } else {
        flush();
      }
    }
    // The last run has no gap after it to end it.
    flush();
  }

  // A cross on the swept axis of the panel at a point not solved.
  void Failed(double value, double top) {
    const double x = X(value), y = top + kPanelHeight;
    svg_.BeginGroup("failed");
    svg_.Line({x - 5, y - 5}, {x + 5, y + 5}, Solid(kFailedColour, 2));
    svg_.Line({x - 5, y + 5}, {x + 5, y - 5}, Solid(kFailedColour, 2));
    svg_.EndGroup();
  }

 private:
  SvgWriter& svg_;
  const std::vector<double>& swept_;
  Axis x_;
};

// One axis for all the panel's series, so that their curves can be compared. The limits start the
// wrong way round; if no series has a value they stay so, and the panel gets an axis from 0 to 1.
Axis ValueAxis(const Panel& panel) {
  double lo = INFINITY, hi = -INFINITY;
  for (const Series& series : panel.series) {
    for (const std::optional<double>& v : series.values) {
      if (!v) continue;
      lo = std::min(lo, *v);
      hi = std::max(hi, *v);
    }
  }
  return lo <= hi ? ValuesAxis(lo, hi, 5) : AxisOver(0, 1, 5);
}

// The panel's columns, each in its colour, above its frame.
void Legend(SvgWriter& svg, const Panel& panel, double top) {
  double x = kLeft;
  for (std::size_t i = 0; i < panel.series.size(); ++i) {
    // The same index and remainder as in SweepPlot's call of Draw; both must change together or
    // the legend would show other colours than the curves. Colours repeat when they run out.
    const std::string_view colour = kSeriesColours[i % std::size(kSeriesColours)];
    svg.Line({x, top - 12}, {x + 24, top - 12}, Solid(colour, 2.2));
    svg.Text({x + 30, top - 8}, panel.series[i].column, kFontSize, Anchor::Start, colour, true);
    // The text's width is estimated at 7.5 per byte, not measured: "distillate_x_water" has 18, so
    // the next entry starts 40 + 135 = 175 further right.
    x += 40 + 7.5 * static_cast<double>(panel.series[i].column.size());
  }
}

}  // namespace

// Empty when the header has no distillate fractions; SweepPlot then throws for want of a panel.
std::vector<std::string> DefaultSweepColumns(const ResultsCsv& table) {
  std::vector<std::string> columns;
  for (const std::string& substance : SubstancesOf(table)) columns.push_back("distillate_x_" + substance);
  return columns;
}

std::string SweepPlot(const ResultsCsv& table, const SummaryCsv& summary, const std::vector<std::string>& columns,
                      int language) {
  const Words words{language};
  const std::vector<double> swept = SweptValues(table);
  const std::vector<Panel> panels = PanelsOf(table, columns.empty() ? DefaultSweepColumns(table) : columns);
  if (panels.empty()) throw CsvError(0, SayBoth(texts::kCsvNoColumn, {"distillate_x_..."}));
  const int solvedColumn = RequiredColumn(table, "solved");
  std::vector<double> failed;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    // Anything but "yes" counts as not solved, an empty field included.
    if (table.rows[row][static_cast<std::size_t>(solvedColumn)] != "yes") failed.push_back(swept[row]);
  }
  const auto [title, subtitle] = Titles(table, summary, static_cast<int>(swept.size() - failed.size()), words);
  const std::string unit = table.rows.front()[static_cast<std::size_t>(RequiredColumn(table, "unit"))];
  const std::string xTitle =
      table.rows.front()[static_cast<std::size_t>(RequiredColumn(table, "swept"))] + (unit.empty() ? "" : " [" + unit + "]");

  // Every panel brings its gap, the last one too, which leaves room for its axis title: two panels
  // give 96 + 2 * 292 = 680.
  const double height = kFirstPanelTop + static_cast<double>(panels.size()) * (kPanelHeight + kPanelGap);
  SvgWriter svg(kWidth, height, title + "; " + subtitle);
  // The title is centred, so fitting it into 40 less than the width leaves about 20 free on each
  // side.
  svg.Text({kWidth / 2, kTitleY}, title, FittingBoldSize(title, 15, kWidth - 40), Anchor::Middle, "black", true);
  svg.Text({kWidth / 2, kSubtitleY}, subtitle, kFontSize, Anchor::Middle);
  Page page(svg, swept);
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const double top = kFirstPanelTop + static_cast<double>(p) * (kPanelHeight + kPanelGap);
    const Axis y = ValueAxis(panels[p]);
    // The frame comes first so that its grid lies under the curves. The axis y must be the one
    // later given to Draw, or the curves would not match the ticks.
    page.Frame(top, y, xTitle);
    Legend(svg, panels[p], top);
    for (std::size_t i = 0; i < panels[p].series.size(); ++i) {
      page.Draw(panels[p].series[i], y, top, kSeriesColours[i % std::size(kSeriesColours)]);
    }
    // Crosses are repeated in every panel, and come last so that no curve hides them.
    for (const double value : failed) page.Failed(value, top);
  }
  return svg.Finish();
}

}  // namespace rectify::files
