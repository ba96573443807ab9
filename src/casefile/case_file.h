#pragma once
// The case data file (for example WMrd.dat): 16-byte records holding the case
// in internal units, the solver settings and the vector of unknowns, for the
// N components of the mixture the case is computed for.

#include <optional>
#include <string>

#include "case/case_data.h"
#include "casefile/case_file_layout.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"
#include "solvers/solver_types.h"

namespace rectify {

// The case file of a method, units and heating answer:
// workDir + "/" + method letter + ('M' mass, 'L' molar) + "r" + heating + ".dat".
std::string CaseFileNameOf(const std::string& workDir, ActivityModel method, UnitBasis units, char heating);

// Writes c.CaseFileName anew with the whole case of n components and its
// checkpoint; the previous file becomes its backup once the new one is on
// the disk.
void WriteCaseFile(const CaseData& c, const CaseCheckpoint& checkpoint, int n);
// Fills the case from c.CaseFileName and returns its checkpoint, for the mixture (its component count
// and the column pressures its tables allow) and the steam tables of the
// database. An incomplete file is a DataFileError ("Datafile <path> is not
// complete"). A file is checked as a typed case is (case_limits.h): a value
// the keyboard entry would not take, a units byte or heating answer other
// than the file's name says, or bytes beyond the case make it "Datafile
// <path> is not correct", a CaseRecordError that names the record and its
// value. The stored bytes of the input source ('1' the keyboard, anything
// else the case file) and the stored flag ('1' stored, anything else not)
// are read as what they mean.
CaseCheckpoint ReadCaseFile(CaseData& c, const PropertyDatabase& db, const Mixture& mixture);
// Whether a live-steam case holds a feed into the cube of the steam's own
// composition: the way case files kept such a feed before the cube's feed
// kept its composition as typed.
bool CubeFeedOfSteamComposition(const CaseData& c, int n);

// A point the checkpoint did not keep: the case file, the first unknown k
// the reader would refuse and its value. Its message, with its line break,
// is what the run shows of it: "The current approximation is not kept in the
// file <name>: unknown <k> = <value> lies outside -1000 .. 1000".
struct CheckpointRefusal {
  std::string caseFileName;
  int unknown = 0;
  long double value = 0;
  std::string message(int language) const;
};

// Rewrites the tail of the existing case file of n components and t trays
// from the convergence constant on (a copy renamed into place, no backup);
// the length of the file is unchanged. A point with an unknown the reader
// would refuse (UnknownAdmissible) is not written: the file stays as it
// was, and the refusal is returned for the caller to show.
std::optional<CheckpointRefusal> WriteCheckpoint(const std::string& caseFileName, int n, int t,
                                                 long double convergenceConstant, long double globalTolerance,
                                                 const Vector& x);

}  // namespace rectify
