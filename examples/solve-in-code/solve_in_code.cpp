/*
 * Solves two columns written out in code, one for each parameter folder on the command line, and
 * prints every stage's number and Celsius temperature. The exit status is 2 for a wrong argument
 * count and 1 at the first column that does not converge.
 */
#include <cstdio>
#include "simulation/case_input.h"
#include "simulation/mixture_of_folder.h"
#include "simulation/solve_column.h"
using namespace rectify;
int main(int argc, char** argv) {  // solve_in_code ETHANOL_WATER_FOLDER FOUR_COMPONENT_FOLDER
  if (argc != 3) return 2;
  const Mixture water = ReadMixture(ActivityModel::Wilson, argv[1]), four = ReadMixture(ActivityModel::Wilson, argv[2]);
  const ColumnProblem columns[] = {
      {water, CaseInput(water, UnitBasis::Mass, 'l').Trays(8).Steam(6000, 3).Feed(5, 19690, {15})
                  .Draw(9, 780).Draw(6, 2950).Pressure(760).Case()},
      {four, CaseInput(four, UnitBasis::Molar, 'l').Trays(6).Steam(6000, 3).Feed(4, 400, {30, 40, 15})
                 .Draw(7, 120).Pressure(760).Case()}};
  const SolveOptions options{.method = SolveMethod::DampedNewton};
  for (const ColumnProblem& column : columns) {
    const SolveResult result = SolveColumn(column, ProfileStart(column, true, true), options);
    if (!result.summary.Converged()) return 1;
    // Both end stages are printed too, so the 8-tray column gives 10 lines.
    for (int j = 0; j <= column.TrayCount() + 1; ++j) std::printf("%d,%.17Lg\n", j, result.solution.Celsius(j));
  }
}
