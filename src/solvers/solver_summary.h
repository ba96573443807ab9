#pragma once
// How a solve ended, the same for every method: why it stopped, its
// iterations and evaluations, and the merit it reached.

#include <cstdint>

namespace rectify {

enum class SolverTermination {
  Converged,            // the stop test was met
  PointKept,            // the search: told to keep its point, it ended there
  NoProgress,           // the search: its merit has stopped falling long before the target
  IterationLimit,       // the corrections or iterations allowed are spent
  NoFall,               // the damped method: the merit fell too little over its last iterations
  LineSearchFailed,     // the damped method: no acceptable point along its step
  SingularJacobian,     // a Jacobian that cannot be solved with
  NonFiniteCorrection,  // Newton's method: a correction that is not a finite number
  UnevaluableStart,     // the damped method: its start cannot be evaluated
  UnevaluableJacobian,  // the damped method: a Jacobian point that cannot be evaluated on either side
  Aborted,              // the callbacks ended the solve
};

// Whether the solve ended where its caller may use the point: converged, or
// the point the search was told to keep.
constexpr bool Succeeded(SolverTermination t) {
  return t == SolverTermination::Converged || t == SolverTermination::PointKept;
}

struct SolverSummary {
  SolverTermination termination = SolverTermination::Converged;
  std::uint16_t iterations = 0;  // the solver's own count: the search's since its last convergence dialogue
  long long totalIterations = 0;  // since the start
  long long evaluations = 0;     // of the residuals or the objective
  long double merit = 0;         // of the returned point (infinite where it cannot be evaluated)
};

}  // namespace rectify
