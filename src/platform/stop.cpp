// The stops of the program: every one flushes the console and throws
// StopRequest, which main() turns into the exit status.

#include "platform/stop.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/console.h"

namespace rectify {

namespace {

// A detail line follows a message that may end without a line break (the
// range message); when both streams are the terminal it starts a line of its
// own. Redirected streams get the line as it is.
bool ConsoleAndErrorShareTheTerminal() { return ::isatty(STDOUT_FILENO) && ::isatty(STDERR_FILENO); }

// Over the progress line or the residual table a message would mix with
// what was drawn there: while they are drawn in place it gets a line of its
// own below them and ends with a line break.
void WriteStopMessage(std::string_view message) {
  if (!DrawingInPlace()) {
    Write(message);
    return;
  }
  StartOwnLine();
  Write(message);
  if (!message.ends_with('\n')) WriteLine();
}

// The notes of a stop below its message; a message left without its line
// break on a terminal both streams share gets one first.
void WriteNotes(std::string_view message, const StopNotes& notes) {
  bool ownLine = !message.ends_with('\n') && !DrawingInPlace() && ConsoleAndErrorShareTheTerminal();
  for (const std::string_view note : {notes.detail, notes.hint}) {
    if (note.empty()) continue;
    WriteErrorLine(note, ownLine ? "\n" : "");
    ownLine = false;
  }
}

}  // namespace

void Stop(int status) {
  Flush();
  throw StopRequest{status};
}

void StopWithMessage(std::string_view message, int status) {
  WriteStopMessage(message);
  Stop(status);
}

void StopWithMessage(std::string_view message, const StopNotes& notes, int status) {
  WriteStopMessage(message);
  WriteNotes(message, notes);
  Stop(status);
}

void StopWithError(std::string_view message, int status, std::string_view hint) {
  WriteErrorLine(message);
  if (!hint.empty()) WriteErrorLine(hint);
  Stop(status);
}

}  // namespace rectify
