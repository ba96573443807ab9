#pragma once
// Interaction-parameter files Wilson.dat, NRTL.dat, UNIQUAC.dat, UNIFAC.dat:
// 32-byte records defining the mixture and the method's parameters.

#include <cstddef>
#include <string>

#include "platform/short_string.h"

namespace rectify {

constexpr std::size_t kParameterRecordBytes = 32;
constexpr std::size_t kComponentRecordBytes = 1331;  // UNIFAC record of one component
constexpr std::size_t kComponentBlockRecords = 45;   // 1440 bytes per component block
constexpr std::size_t kMixtureBlockRecords = 4;      // records 3 .. 6 of UNIFAC

// Reads the file of the method into the equilibrium parameters, sets
// WorkDir and MethodName, ComponentCount and ComponentName (in the interface
// language), and fetches each component's constants and group sums from the
// property database. Stops the run with the file messages on failure.
void ReadParameterFile(char method, std::string& workDir, ShortString<255>& methodName);

// "Wilson", "NRTL", "UNIQUAC", "UNIFAC" for 'W', 'N', 'Q', 'F'; empty otherwise.
std::string MethodNameOf(char method);

}  // namespace rectify
