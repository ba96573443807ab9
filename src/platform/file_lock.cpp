#include "platform/file_lock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/file_system.h"
#include "platform/signals.h"
#include "platform/stop.h"

namespace rectify {

namespace {

struct HeldLock {
  std::string path;
  int fd = -1;
};

HeldLock& Held() {
  static HeldLock held;
  return held;
}

// Attempts at a lock whose file another run removes each time, before the
// run gives up as if the lock were held.
constexpr int kLockAttempts = 100;

// The pause between two attempts at a lock another run holds.
constexpr std::chrono::milliseconds kLockPoll{5};

// The lock file, or -1 when it can be neither created nor opened for the
// lock; a symbolic link there stops the run.
int OpenForLock(const std::string& path) {
  const int fd = OpenLockFile(path);
  if (fd < 0 && errno == ELOOP) {
    StopWithError("cannot open " + path + " for reading and writing: " + std::strerror(ELOOP), kOpenError);
  }
  return fd;
}

// Whether the path still names the file behind the descriptor.
bool NamesFile(const std::string& path, int fd) {
  struct stat named {}, open {};
  return ::lstat(SystemPath(path).c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

enum class Attempt { Held, HeldElsewhere, Stale, CannotLock };

// One attempt; a lock taken is `into`, and the handler removes its file on
// a signal as a leftover of that kind.
Attempt TryLock(const std::string& path, LeftoverFile kind, HeldLock& into) {
  const SignalsDeferred deferred;  // the lock file and the handler's record of it together
  const int fd = OpenForLock(path);
  if (fd < 0) return Attempt::CannotLock;
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    // A file system without flock cannot hold the lock; only a lock of
    // another process refuses the run.
    return error == EWOULDBLOCK ? Attempt::HeldElsewhere : Attempt::CannotLock;
  }
  if (!NamesFile(path, fd)) {
    ::close(fd);
    return Attempt::Stale;
  }
  into = HeldLock{path, fd};
  RemoveOnSignal(kind, path);
  return Attempt::Held;
}

// Removes the file of a lock held and lets the lock go.
void Release(HeldLock& held, LeftoverFile kind) {
  if (held.fd < 0) return;
  const SignalsDeferred deferred;
  if (NamesFile(held.path, held.fd)) RemoveFile(held.path);
  ::close(held.fd);  // closing the descriptor releases its lock
  RemoveOnSignal(kind, {});
  held = HeldLock{};
}

// The process id a lock file holds, as written there; empty for none.
std::string HolderOf(const std::string& path) {
  const int fd = ::open(SystemPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  char text[24] = {};
  const ssize_t length = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  std::string holder;
  for (ssize_t k = 0; k < length && text[k] >= '0' && text[k] <= '9'; ++k) holder += text[k];
  return holder;
}

// Writes this process's id into the lock file it holds, where it may.
void NameHolder(int fd) {
  const std::string id = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0) return;
  if (::pwrite(fd, id.data(), id.size(), 0) < 0) return;  // a lock needs no holder's name
}

}  // namespace

bool HoldLock(const std::string& path) {
  if (Held().fd >= 0 && Held().path == path && NamesFile(path, Held().fd)) return true;
  ReleaseLock();
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    switch (TryLock(path, LeftoverFile::Lock, Held())) {
      case Attempt::Held:
      case Attempt::CannotLock:
        return true;
      case Attempt::HeldElsewhere:
        return false;
      case Attempt::Stale:
        break;
    }
  }
  return false;
}

void ReleaseLock() { Release(Held(), LeftoverFile::Lock); }

SharedFilesLock::SharedFilesLock(const std::string& path, std::chrono::milliseconds patience) : path_(path) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (int stale = 0; stale < kLockAttempts;) {
    HeldLock held;
    switch (TryLock(path, LeftoverFile::ResultsLock, held)) {
      case Attempt::Held:
        fd_ = held.fd;
        NameHolder(fd_);
        held_ = true;
        return;
      case Attempt::CannotLock:
        held_ = true;
        return;
      case Attempt::Stale:
        ++stale;
        continue;
      case Attempt::HeldElsewhere:
        break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      holder_ = HolderOf(path);
      return;
    }
    std::this_thread::sleep_for(kLockPoll);
  }
}

SharedFilesLock::~SharedFilesLock() {
  HeldLock held{path_, fd_};
  Release(held, LeftoverFile::ResultsLock);
}

}  // namespace rectify
