#pragma once
// The case data file (for example WMrd.dat): 16-byte records holding the case
// in internal units, the solver settings and the vector of unknowns.

#include "dialogue/case_file_layout.h"
#include "solvers/solver_types.h"

namespace rectify {

// Writes CaseData.CaseFileName anew with the whole case; the previous file
// becomes its backup once the new one is on the disk.
void WriteCaseFile();
// Fills the case from CaseData.CaseFileName; an incomplete file stops the
// run. A file is checked as a typed case is (case_limits.h): a value the
// keyboard entry would not take, a units byte or heating answer other than
// the file's name says, or bytes beyond the case stop the run with
// "Datafile <path> is not correct" and one line on standard error that
// names the record and its value.
void ReadCaseFile();
// Rewrites the tail of the existing case file from the convergence constant
// on (a copy renamed into place, no backup); the length of the file is
// unchanged. A point with an unknown the reader would refuse
// (UnknownAdmissible) is not written: a message says so and the file stays
// as it was.
void WriteCheckpoint(long double convergenceConstant, long double globalTolerance, const Vector& x);

}  // namespace rectify
