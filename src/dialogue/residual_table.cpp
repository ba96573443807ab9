#include "dialogue/residual_table.h"

#include "dialogue/texts.h"
#include "platform/console.h"

namespace rectify {
namespace {

constexpr int kStageWidth = 4;
constexpr int kResidualWidth = 10;
constexpr int kResidualDecimals = 6;

// The rows of the table that are drawn. A table taller than the terminal
// would scroll the screen at every redraw: it keeps the rows that fit with
// the line that counts the rest and the cursor line below them.
int ShownRows(int stages) {
  const int screen = ScreenRows();
  if (screen <= 0 || stages + 1 <= screen) return stages;
  return screen > 2 ? screen - 2 : 0;
}

}  // namespace

void ResidualTable::EvaluationStarts(int stages) {
  stages_ = stages;
  shown_ = ShownRows(stages);
  rowsDrawn_ = 0;
}

// Each line is cleared to its end as it is drawn: no digit of the row drawn
// there before survives. At a terminal it is cut to the width, so that it
// takes one line of the screen and the redraw stays in place.
void ResidualTable::StageBalanced(int stage, const Vector& f, int block, int count) {
  if (stage >= shown_) return;
  ++rowsDrawn_;
  const CutToScreenWidth oneLine;
  WriteInteger(stage, kStageWidth);
  for (int p = 1; p <= count; ++p) WriteReal(f[block + p], kResidualWidth, kResidualDecimals);
  ClearToLineEnd();
  WriteLine();
}

void ResidualTable::StagesBalanced() {
  if (shown_ < stages_) {
    const CutToScreenWidth oneLine;
    Write(dialogue_texts::kMoreStagesBefore);
    Write(FormatInteger(stages_ - shown_));
    Write(dialogue_texts::kMoreStagesAfter);
    ClearToLineEnd();
    WriteLine();
  }
  lines_ = shown_ < stages_ ? shown_ + 1 : shown_;
}

// Back to the first row: T + 2 lines up when all are shown.
void ResidualTable::EvaluationDone() { CursorUp(lines_); }

void ResidualTable::TrialRejected() {
  if (rowsDrawn_ > 0) CursorUp(rowsDrawn_);
}

}  // namespace rectify
