#pragma once
// Printing a case data file (such as WMrd.dat) record by record.

#include <cstdint>
#include <string>
#include <vector>

namespace rectify::files {

// Prints the labelled records of the case file on standard output. The
// component count is `components` when it is 1 .. 4, otherwise deduced from
// the stored tray count and the length. Returns the exit status: 0, or 1
// (with a message on standard error) for a file that fits no component
// count, is shorter than its header or shorter than the layout of the
// given count.
int DumpCaseFile(const std::vector<std::uint8_t>& bytes, const std::string& name, int components);

}  // namespace rectify::files
