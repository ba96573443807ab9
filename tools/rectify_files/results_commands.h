#pragma once
// The commands of rectify-files on the results table Trayex.csv:
//   plot Trayex.csv [-o OUT.svg]   the picture of the column (default: the
//                                  table's name with .svg; "-o -" standard output)
//   summary Trayex.csv             the summary as aligned text
// Each takes the arguments after its name and returns the exit status.

#include <string>
#include <vector>

namespace rectify::files {

int PlotCommand(const std::vector<std::string>& args);
int SummaryCommand(const std::vector<std::string>& args);

}  // namespace rectify::files
