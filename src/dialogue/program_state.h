#pragma once
// All the state of a run back to how the program starts: the case, the tray
// state, the property database (empty, before the built-in data), the
// equilibrium parameters, the console and the answers. Tests, benchmarks and
// fuzz targets run the program's parts in one process, one case after another.

namespace rectify {

void ResetProgramState();

}  // namespace rectify
