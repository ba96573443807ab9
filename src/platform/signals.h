#pragma once
// The signals a run meets. A closed pipe is a failed write like any other:
// SIGPIPE is ignored, so the write fails with EPIPE and the run stops with
// its message (status 101). SIGINT, SIGTERM, SIGHUP (the terminal closed)
// and SIGQUIT first remove what the run must not leave behind (the
// temporary file of a replacement under way, the lock files of the run),
// then end the process by the same signal, which the shell shows as status
// 130, 143, 129 or 131.

#include <signal.h>

#include <string>

namespace rectify {

// Once, at the start of main(). One of those signals that the parent made
// the program ignore (a background job of a script, nohup) stays ignored.
void InstallSignalHandling();

// The files those signals remove, one of each kind: the temporary of a
// replacement, the lock of the case file, the lock of the directory's
// results files; an empty path forgets it.
enum class LeftoverFile { Temporary, Lock, ResultsLock };
void RemoveOnSignal(LeftoverFile file, const std::string& path);

// While one is alive, those signals wait, so that a file and what the
// handler knows of it come into being (or go) together.
class SignalsDeferred {
 public:
  SignalsDeferred();
  ~SignalsDeferred();
  SignalsDeferred(const SignalsDeferred&) = delete;
  SignalsDeferred& operator=(const SignalsDeferred&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace rectify
