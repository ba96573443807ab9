#pragma once
// The mixture of a folder: the parameter file of the method there
// (Wilson.dat, NRTL.dat, UNIQUAC.dat, UNIFAC.dat), on the program's built-in
// property data, for a caller that solves columns in code.

#include <string>

#include "case/case_data.h"
#include "equilibrium/mixture.h"

namespace rectify {

// A missing or incorrect file is an error (ProgramError) that names it.
Mixture ReadMixture(ActivityModel method, const std::string& folder);

}  // namespace rectify
