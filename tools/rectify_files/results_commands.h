#pragma once
// The commands of rectify-files on the results files that rectify writes:
//   plot Trayex.csv [--summary S] [--lang en|ru] [-o OUT.svg]   the picture of
//       the column, in the language of its run or the one --lang names
//       (default OUT: the table's name with .svg; "-o -" standard output)
//   summary Trayex.csv [--summary S]   the summary as aligned text
// Both read the summary beside the table (Trayex.summary.csv) unless
// --summary names it. Each takes the arguments after its name and returns
// the exit status.

#include <string>
#include <vector>

namespace rectify::files {

int PlotCommand(const std::vector<std::string>& args);
int SummaryCommand(const std::vector<std::string>& args);

}  // namespace rectify::files
