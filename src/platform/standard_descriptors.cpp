#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace rectify {

namespace {

bool Closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// The lowest free descriptor is the closed one: open gives it.
void Fill(int fd, int access) {
  if (!Closed(fd)) return;
  const int opened = ::open("/dev/null", access | O_NOCTTY);
  if (opened >= 0 && opened != fd) ::close(opened);
}

}  // namespace

void FillClosedStandardDescriptors() {
  Fill(STDIN_FILENO, O_RDONLY);
  Fill(STDOUT_FILENO, O_RDONLY);
  Fill(STDERR_FILENO, O_WRONLY);
}

}  // namespace rectify
