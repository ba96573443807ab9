#pragma once
// The program's main line: one straight pass from start-up to the report.

namespace rectify {

// Runs the whole dialogue and computation; returns normally only after the
// final "Press <Enter>" (status 0). Every other end is a StopRequest.
void RunProgram();

}  // namespace rectify
