#include "dialogue/progress_line.h"

#include "dialogue/texts.h"
#include "platform/console.h"

namespace rectify {
namespace {

constexpr int kMeasureWidth = 10;
constexpr int kMeasureDecimals = 8;

// Leaves the cursor in column 1 so that the next line overwrites this one;
// the line is cleared to its end, so no tail of a longer line stays. At a
// terminal it is cut to the width: a line that wrapped would leave a stale
// copy above the next one.
void WriteProgressLine(const SolverProgress& progress) {
  const CutToScreenWidth oneLine;
  Write(dialogue_texts::kProgressIteration);
  WriteInteger(progress.iterations, 0);
  Write(dialogue_texts::kProgressDiscrepancy);
  WriteReal(progress.merit, kMeasureWidth, kMeasureDecimals);
  ClearToLineEnd();
  CarriageReturn();
}

}  // namespace

void ProgressLine::CountEvaluation(const SolverProgress& progress) {
  ++evaluations_;
  if (evaluations_ >= kProgressInterval) {
    WriteProgressLine(progress);
    evaluations_ = 0;
  }
}

}  // namespace rectify
