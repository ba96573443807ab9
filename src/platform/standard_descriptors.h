#pragma once
// The three standard descriptors as a run finds them. One that was closed
// (`<&-`, `>&-`, `2>&-`) would be the next descriptor a file is opened
// with, and what the program writes to standard error or output would then
// go into that file.

namespace rectify {

// Once, at the start of main(), before any file is opened: a closed
// standard input reads as an empty one (/dev/null), a closed standard error
// discards what is written to it (/dev/null), and a closed standard output
// takes /dev/null opened for reading only, so that its first write fails
// with "Bad file descriptor" as the closed one would: the 101 stop.
void FillClosedStandardDescriptors();

}  // namespace rectify
