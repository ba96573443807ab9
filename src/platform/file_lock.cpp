#include "platform/file_lock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

Attempt TryLock(const std::string& path) {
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
  Held() = HeldLock{path, fd};
  RemoveOnSignal(LeftoverFile::Lock, path);
  return Attempt::Held;
}

}  // namespace

bool HoldLock(const std::string& path) {
  if (Held().fd >= 0 && Held().path == path && NamesFile(path, Held().fd)) return true;
  ReleaseLock();
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    switch (TryLock(path)) {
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

void ReleaseLock() {
  HeldLock& held = Held();
  if (held.fd < 0) return;
  const SignalsDeferred deferred;
  if (NamesFile(held.path, held.fd)) RemoveFile(held.path);
  ::close(held.fd);  // closing the descriptor releases its lock
  RemoveOnSignal(LeftoverFile::Lock, {});
  held = HeldLock{};
}

}  // namespace rectify
