#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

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

int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) return fd;
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // flock needs no write access
}

}  // namespace

bool HoldLock(const std::string& path) {
  HeldLock& held = Held();
  if (held.fd >= 0 && held.path == path) return true;
  if (held.fd >= 0) ::close(held.fd);  // closing the descriptor releases its lock
  held = HeldLock{};
  const int fd = OpenLockFile(path);
  if (fd < 0) return true;
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    // A file system without flock cannot hold the lock; only a lock of
    // another process refuses the run.
    return error != EWOULDBLOCK;
  }
  held = HeldLock{path, fd};
  return true;
}

}  // namespace rectify
