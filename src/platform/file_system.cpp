// Current directory, update test, removing and renaming files.

#include "platform/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/stop.h"

namespace rectify {

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) {
      StopWithError(std::string("cannot determine the current directory: ") + std::strerror(errno), kOpenError);
    }
    buffer.resize(buffer.size() * 2);
  }
}

namespace {

bool CanOpen(const std::string& path, const char* mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

bool CanOpenForReading(const std::string& path) { return CanOpen(path, "rb"); }

bool CanOpenForUpdate(const std::string& path) { return CanOpen(path, "r+b"); }

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace rectify
