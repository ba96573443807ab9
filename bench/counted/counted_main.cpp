// rectify-counted: the program itself, which tells on standard error, as its
// last line, how many times its column was evaluated:
//   rectify-counted: <n> evaluations
// tools/convergence-sweep uses it for the evaluations per solved case. The
// count is the column model's own (EvaluationCounts), handed out by the run.

#include <cstdio>
#include <string_view>
#include <vector>

#include "dialogue/program_main.h"

int main(int argc, char** argv) {
  rectify::EvaluationCounts counts;
  const int status = rectify::ProgramMain(std::vector<std::string_view>(argv + 1, argv + argc),
                                          {RECTIFY_VERSION, RECTIFY_DOC_FROM_BIN}, &counts);
  std::fprintf(stderr, "rectify-counted: %lld evaluations\n", counts.evaluations);
  return status;
}
