// Current directory, update test, and the changes of directory entries.

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/stop.h"

namespace rectify {

namespace {

// The current directory, or nothing when the system cannot say.
std::optional<std::string> WorkingDirectory() {
  // The buffer starts at 256 bytes and doubles on each ERANGE (512, 1024 and so on), so a
  // directory deeper than PATH_MAX still fits.
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    // Any other error, such as ENOENT for a directory already removed, would not go away with a
    // larger buffer.
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::string>& RefusedDirectory() {
  static std::optional<std::string> directory;
  return directory;
}

// Whether the test seam refuses changes beside `path`; errno is then EACCES.
bool Refused(const std::string& path) {
  // The comparison is of text alone: "a" and "./a" both give ".", but the same file named by its
  // absolute path gives another directory.
  if (!RefusedDirectory() || DirectoryOf(path) != *RefusedDirectory()) return false;
  errno = EACCES;
  return true;
}


}  // namespace

std::string CurrentDirectory() {
  const std::optional<std::string> directory = WorkingDirectory();
  if (!directory) {
    StopWithError(std::string("cannot determine the current directory: ") + std::strerror(errno), kOpenError);
  }
  return *directory;
}

std::string SystemPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  const std::optional<std::string> directory = WorkingDirectory();
  if (!directory) return path;
  // The directory itself would leave an empty name once its prefix is cut.
  if (path == *directory) return ".";
  // The closing slash keeps /data/runs/a from matching the directory /data/run; the root already
  // ends in one. In /data/run, "/data/run/a" becomes "a".
  const std::string prefix = directory->back() == '/' ? *directory : *directory + "/";
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return path;
  return path.substr(prefix.size());
}

bool CanOpenForReading(const std::string& path) {
  const std::string name = SystemPath(path);
  struct stat info {};
  // Unlike lstat in IsRegularFile, stat follows a symbolic link. Testing the type first also keeps
  // fopen from waiting on a pipe that has no writer.
  if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(SystemPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RemoveFile(const std::string& path) { return !Refused(path) && ::unlink(SystemPath(path).c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  // A rename changes the entries of both directories, so either one can refuse it.
  return !Refused(from) && !Refused(to) && std::rename(SystemPath(from).c_str(), SystemPath(to).c_str()) == 0;
}

bool LinkFile(const std::string& existing, const std::string& link) {
  // Only the new name adds an entry; the directory of the existing file is not changed.
  return !Refused(link) && ::link(SystemPath(existing).c_str(), SystemPath(link).c_str()) == 0;
}

int CreateNewFile(const std::string& path) {
  if (Refused(path)) return -1;
  return ::open(SystemPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
}

int OpenLockFile(const std::string& path) {
  const std::string name = SystemPath(path);
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
  // Only the creation changes the directory; an existing file opens as it is.
  int fd = ::open(name.c_str(), O_RDWR | kFlags);
  // Without O_EXCL, a file that another process creates between the two calls is simply opened.
  if (fd < 0 && errno == ENOENT && !Refused(path)) fd = ::open(name.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  // A lock needs no write access: a file of another user, a read-only directory.
  if (fd < 0 && errno != ELOOP) fd = ::open(name.c_str(), O_RDONLY | kFlags);
  return fd;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" gives "/", where cutting at the slash would leave nothing; "/a/b" gives "/a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

void RefuseChangesIn(std::optional<std::string> directory) { RefusedDirectory() = std::move(directory); }

}  // namespace rectify
