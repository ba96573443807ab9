// The stops of the program: every one flushes the console and throws
// StopRequest, which main() turns into the exit status.

#include "platform/stop.h"

#include <iostream>
#include <string>

#include "platform/console.h"

namespace rectify {

namespace {

std::string& ProgramName() {
  static std::string name = "rectify";
  return name;
}

}  // namespace

void SetProgramName(std::string_view name) { ProgramName() = name; }

void Stop(int status) {
  Flush();
  throw StopRequest{status};
}

// Over the progress line or the residual table a message would mix with
// what was drawn there: while they are drawn in place it gets a line of its
// own below them and ends with a line break.
void StopWithMessage(std::string_view message, int status) {
  if (!DrawingInPlace()) {
    Write(message);
    Stop(status);
  }
  StartOwnLine();
  Write(message);
  if (!message.ends_with('\n')) WriteLine();
  Stop(status);
}

void WriteErrorLine(std::string_view message) {
  // Whatever the console showed so far comes first, the error line after it.
  Flush();
  std::string line = ProgramName() + ": ";
  line += message;
  line += '\n';
  std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
  std::cerr.flush();
}

void StopWithError(std::string_view message, int status) {
  WriteErrorLine(message);
  Stop(status);
}

}  // namespace rectify
