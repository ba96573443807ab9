#pragma once
// The case data file (for example WMrd.dat): 16-byte records holding the case
// in internal units, the solver settings and the vector of unknowns.

#include "casefile/case_file_layout.h"
#include "solvers/solver_types.h"

namespace rectify {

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
