#pragma once
// What every command of rectify-files shares: its messages on standard error
// and whole files in and out, through the program's record files, so that a
// file that cannot be read or written stops with the platform's status
// (100, 101, 102).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rectify::files {

// "rectify-files: <message>" on standard error, after what the tool printed
// so far: the program's one writer of such lines (WriteErrorLine).
void Error(const std::string& message);
// The message, then "usage: <usage>" on standard error; returns the status
// of a wrong command line, 64, as rectify does.
int UsageError(const std::string& message, std::string_view usage);

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// Text on standard output, flushed: output that cannot take it stops the
// tool with status 101 ("rectify-files: cannot write standard output").
void Print(const std::string& text);

// Replaces path safely: the bytes go to a temporary file beside it, synced to
// the disk, then the old file becomes its .bak and the new one takes its
// name. Returns the exit status.
int WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace rectify::files
