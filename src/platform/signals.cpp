// SIGPIPE ignored; SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the run's
// leftover files, then end the process by the signal.

#include "platform/signals.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/file_system.h"

namespace rectify {

namespace {

// The names the handler removes, as the system takes them (a relative name
// in the current directory); read by the handler, so each is one pointer
// exchanged whole.
std::atomic<char*> leftovers[3];

// The signals that end a run after its leftovers are removed: Ctrl-C, a
// kill, the terminal closed (or the ssh session lost), Ctrl-\.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void AddEndingSignals(sigset_t& set) {
  for (const int signal : kEndingSignals) ::sigaddset(&set, signal);
}

void RemoveLeftoversAndEnd(int signal) {
  for (std::atomic<char*>& leftover : leftovers) {
    if (const char* path = leftover.load()) ::unlink(path);
  }
  // The disposition is the default again (SA_RESETHAND): the signal, raised
  // anew, ends the process as soon as the handler returns.
  ::raise(signal);
}

void Handle(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  if (current.sa_handler == SIG_IGN) return;
  struct sigaction handler {};
  handler.sa_handler = RemoveLeftoversAndEnd;
  ::sigemptyset(&handler.sa_mask);
  AddEndingSignals(handler.sa_mask);
  handler.sa_flags = SA_RESETHAND;
  ::sigaction(signal, &handler, nullptr);
}

}  // namespace

void InstallSignalHandling() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  for (const int signal : kEndingSignals) Handle(signal);
}

void RemoveOnSignal(LeftoverFile file, const std::string& path) {
  char* name = nullptr;
  if (!path.empty()) {
    const std::string system = SystemPath(path);
    name = new char[system.size() + 1];
    std::memcpy(name, system.c_str(), system.size() + 1);
  }
  delete[] leftovers[static_cast<int>(file)].exchange(name);
}

SignalsDeferred::SignalsDeferred() {
  sigset_t deferred;
  ::sigemptyset(&deferred);
  AddEndingSignals(deferred);
  ::sigprocmask(SIG_BLOCK, &deferred, &previous_);
}

SignalsDeferred::~SignalsDeferred() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace rectify
