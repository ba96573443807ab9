#pragma once
// The case data file (for example WMrd.dat): 16-byte records holding the case
// in internal units, the solver settings and the vector of unknowns.

#include <cstddef>

#include "solvers/solver_types.h"

namespace rectify {

constexpr std::size_t kCaseRecordBytes = 16;

// Records of a complete file for N components and T trays: 10 + (3N + 5)(T + 2).
constexpr std::size_t CaseFileRecords(int n, int t) {
  return static_cast<std::size_t>(10 + (3 * n + 5) * (t + 2));
}
// First record of the checkpoint (the convergence constant): 8 + (2N + 4)(T + 2).
constexpr std::size_t CheckpointRecord(int n, int t) {
  return static_cast<std::size_t>(8 + (2 * n + 4) * (t + 2));
}

// Writes CaseData.CaseFileName anew with the whole case; the previous file
// becomes its backup once the new one is on the disk.
void WriteCaseFile();
// Fills the case from CaseData.CaseFileName; an incomplete file stops the
// run, and so does a stored tray count or real that cannot be a case
// ("Datafile <path> is not correct").
void ReadCaseFile();
// Rewrites the tail of the existing case file from the convergence constant
// on (a copy renamed into place, no backup); the length of the file is
// unchanged.
void WriteCheckpoint(long double convergenceConstant, long double globalTolerance, const Vector& x);

}  // namespace rectify
