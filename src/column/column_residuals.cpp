#include "column/column_residuals.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "column/stage_enthalpies.h"
#include "column/texts.h"
#include "column/tray_state.h"
#include "case/case_data.h"
#include "platform/console.h"
#include "platform/program_error.h"

namespace rectify {
namespace {

// Residual table of the Newton phase: stage number, then the unscaled
// residuals of the stage.
constexpr int kStageWidth = 4;
constexpr int kResidualWidth = 10;
constexpr int kResidualDecimals = 6;

// Rows of the residual table drawn by the evaluation under way.
int rowsDrawn = 0;

// Each line is cleared to its end as it is drawn: no digit of the row drawn
// there before survives.
void WriteResidualRow(int j, const Vector& f, int b, int n) {
  ++rowsDrawn;
  WriteInteger(j, kStageWidth);
  for (int p = 1; p <= n + 1; ++p) WriteReal(f[b + p], kResidualWidth, kResidualDecimals);
  ClearToLineEnd();
  WriteLine();
}

void WriteMoreStagesLine(int hidden) {
  Write(column_texts::kMoreStagesBefore);
  Write(FormatInteger(hidden));
  Write(column_texts::kMoreStagesAfter);
  ClearToLineEnd();
  WriteLine();
}

// The rows of the table that are drawn. A table taller than the terminal
// would scroll the screen at every redraw: it keeps the rows that fit with
// the line that counts the rest and the cursor line below them.
int ShownRows(int stages) {
  const int screen = ScreenRows();
  if (screen <= 0 || stages + 1 <= screen) return stages;
  return screen > 2 ? screen - 2 : 0;
}

int tableLines = 0;

// Unpacks the unknowns u into the tray state; the last fraction of a stage
// follows from the summation equation. The cube is evaluated on the way
// (its enthalpies are returned), since its boil-up sets the flow scale of
// every stage.
void UnpackUnknowns(const Vector& u, long double& hL0, long double& hF0, long double& hV0) {
  const int n = CaseData.ComponentCount;
  const int top = CaseData.TrayCount + 1;
  auto& ts = TrayState;
  auto& x = ts.LiquidFraction;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    long double s = 0;
    for (int i = 1; i <= n - 1; ++i) {
      x[i][j] = u[b + i];
      s += x[i][j];
    }
    x[n][j] = 1 - s;
    if (j == 0) {
      StageEnthalpies(0, hL0, hF0, hV0);
      ts.FlowScale = CubeBoilUp(hL0, hF0, hV0) + CaseData.TotalFeed;
    }
    ts.LiquidFlow[j] = u[b + n] * ts.FlowScale;
    ts.VapourFlow[j] = u[b + n + 1] * ts.FlowScale;
  }
}

// Material residuals over FlowScale, heat residuals over HeatScale, both of
// this evaluation; the positions above the system stay as they are.
void ScaleResiduals(Vector& f) {
  const int n = CaseData.ComponentCount;
  const int top = CaseData.TrayCount + 1;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    f[b + n + 1] = f[b + n + 1] / TrayState.HeatScale;
    for (int i = 1; i <= n; ++i) f[b + i] = f[b + i] / TrayState.FlowScale;
  }
}

}  // namespace

int ResidualTableLines() { return tableLines; }

long double DeadSteamHeat() {
  return IsDeadSteam(CaseData.HeatingMode) ? CaseData.SteamHeat - CaseData.CondensateHeat : 0.0L;
}

long double CubeBoilUp(long double hL0, long double hF0, long double hV0) {
  if (hV0 == hL0) throw ProgramError(std::string(Pick(column_texts::kNoLatentHeat)));
  if (IsDeadSteam(CaseData.HeatingMode)) return DeadSteamHeat() / (hV0 - hL0);
  // Live steam condenses in the cube to liquid water at the cube temperature.
  return (CaseData.SteamHeat - CaseData.SteamFlow * hF0) / (hV0 - hL0);
}

void ColumnResiduals(const Vector& u, Vector& f) {
  const int n = CaseData.ComponentCount;
  const int top = CaseData.TrayCount + 1;  // the dephlegmator
  const bool newtonPhase = CaseData.NewtonPhase == 1;
  const bool deadSteam = IsDeadSteam(CaseData.HeatingMode);
  const long double qd = DeadSteamHeat();

  auto& ts = TrayState;
  auto& x = ts.LiquidFraction;
  auto& y = ts.VapourFraction;
  auto& liquid = ts.LiquidFlow;
  auto& vapour = ts.VapourFlow;
  const auto& feed = CaseData.FeedFlow;
  const auto& feedZ = CaseData.FeedComposition;
  const auto& vapourFeed = CaseData.VapourFeed;
  const auto& vapourFeedY = CaseData.VapourFeedComposition;
  const auto& vapourFeedHeat = CaseData.VapourFeedHeat;
  const auto& draw = CaseData.DrawFlow;
  const auto& vapourDraw = CaseData.VapourDraw;

  ts.HeatBalanceSum = qd;
  ts.HeatScale = qd;
  rowsDrawn = 0;

  // Enthalpies of the current stage (hL, hF, hV) and of the stage below (hVBelow).
  long double hL = 0, hF = 0, hV = 0;
  UnpackUnknowns(u, hL, hF, hV);

  // Balances of every stage, from the cube upwards. Stage j + 1 is evaluated
  // inside the balance of stage j: its vapour is built on that of stage j.
  long double hVBelow = 0;
  const int shown = newtonPhase ? ShownRows(top + 1) : 0;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    long double hLAbove = 0, hFAbove = 0, hVAbove = 0;
    if (j < top) StageEnthalpies(static_cast<std::uint16_t>(j + 1), hLAbove, hFAbove, hVAbove);

    // Streams from the neighbours: vapour from below, liquid from above.
    const long double vBelow = j > 0 ? vapour[j - 1] : 0.0L;
    const long double lAbove = j < top ? liquid[j + 1] : 0.0L;

    const long double q = feed[j] * hF + vapourFeedHeat[j] - draw[j] * hL;
    ts.HeatScale = ts.HeatScale + vapourFeedHeat[j] + feed[j] * hF;
    ts.HeatBalanceSum = ts.HeatBalanceSum + q;
    if (j == top) ts.HeatBalanceSum = ts.HeatBalanceSum - vapour[top] * hV;  // vapour leaving the column
    if (j == 0) ts.HeatBalanceSum = ts.HeatBalanceSum - liquid[0] * hL;      // bottom product

    // External heat of the trays and the cube: the coil of dead steam.
    const long double e = j == 0 && deadSteam ? qd : 0.0L;

    for (int i = 1; i <= n - 1; ++i) {
      const long double yBelow = j > 0 ? y[i][j - 1] : 0.0L;
      const long double xAbove = j < top ? x[i][j + 1] : 0.0L;
      f[b + i] = vBelow * yBelow + lAbove * xAbove - vapour[j] * y[i][j] - liquid[j] * x[i][j] +
                 vapourFeed[j] * vapourFeedY[i][j] + feed[j] * feedZ[i][j] - draw[j] * x[i][j];
    }
    // Side draws leave as liquid of the stage; the vapour draw enters the
    // total balance only.
    f[b + n] = vBelow + lAbove - vapour[j] - liquid[j] + vapourFeed[j] + feed[j] - vapourDraw[j] - draw[j];
    // The dephlegmator is a total condenser: it removes the surplus of the
    // whole column, HeatBalanceSum, in both phases. With that load its heat
    // balance is the negative sum of the others and says nothing of its own,
    // so its place holds the heat the vapour leaving the column would carry;
    // this closes the top, V(T + 1) = 0.
    if (j == top) {
      f[b + n + 1] = -vapour[j] * hV;
    } else {
      f[b + n + 1] = vBelow * hVBelow + lAbove * hLAbove - vapour[j] * hV - liquid[j] * hL + q + e;
    }

    if (newtonPhase && j < shown) WriteResidualRow(j, f, b, n);

    hVBelow = hV;
    hL = hLAbove;
    hF = hFAbove;
    hV = hVAbove;
  }

  // The load of the state just evaluated, in either phase, is what the
  // report prints.
  ts.DephlegmatorLoad = ts.HeatBalanceSum;

  if (newtonPhase) {
    if (shown < top + 1) WriteMoreStagesLine(top + 1 - shown);
    tableLines = shown < top + 1 ? shown + 1 : shown;
  }

  // A failing scale stops the run below the rows just printed.
  if (ts.HeatScale == 0) throw ProgramError(std::string(Pick(column_texts::kZeroHeatScale)));
  if (ts.FlowScale == 0) throw ProgramError(std::string(Pick(column_texts::kZeroFlowScale)));
  if (newtonPhase) CursorUp(tableLines);  // back to the first row: T + 2 lines up when all are shown
  ScaleResiduals(f);
}

bool TryColumnResiduals(const Vector& u, Vector& f) {
  try {
    ColumnResiduals(u, f);
  } catch (const EvaluationError&) {
    if (rowsDrawn > 0) CursorUp(rowsDrawn);  // back to the first row
    return false;
  }
  const int n = UnknownCount(CaseData.ComponentCount, CaseData.TrayCount);
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(f[i])) return false;
  }
  return true;
}

}  // namespace rectify
