#pragma once
// Advisory locks (flock) of a run on lock files: the lock of its case file,
// held until the run ends, and the lock of the files every run of a
// directory writes, held while they are written. A lock file goes when its
// lock is let go.

#include <chrono>
#include <string>

namespace rectify {

// Takes the exclusive lock on the file at `path` without waiting, creating
// the file when it is not there; the lock is held until ReleaseLock, the
// end of the process, or another path is locked. Returns false when another
// process holds it. The lock counts only once the path still names the file
// locked (another run may have removed it in between): otherwise it is
// taken anew. A lock file that can be neither created nor opened (a
// directory that cannot be written) gives true: no run can write beside it
// either. A symbolic link at `path` is not followed: the run stops with the
// open error (status 102). Locking the path this process already holds is
// true at once.
bool HoldLock(const std::string& path);

// Removes the lock file this process holds (while it still holds the lock,
// so that no other run can take a lock on a file about to go) and releases
// the lock; nothing when it holds none.
void ReleaseLock();

// The lock of files that runs of different cases share (the report and the
// results files of a directory), for as long as the object lives: it is
// taken by the same rules as HoldLock, except that another run's lock is
// waited for, up to `patience`, since that run only writes its files. The
// lock file holds the process id of the run that holds it. SIGINT, SIGTERM,
// SIGHUP and SIGQUIT remove it like the case's lock file.
class SharedFilesLock {
 public:
  static constexpr std::chrono::milliseconds kPatience{30000};
  explicit SharedFilesLock(const std::string& path, std::chrono::milliseconds patience = kPatience);
  ~SharedFilesLock();
  SharedFilesLock(const SharedFilesLock&) = delete;
  SharedFilesLock& operator=(const SharedFilesLock&) = delete;

  // False when another run still held it after the wait.
  bool held() const { return held_; }
  // The process id the lock file of that run holds; empty when it holds none.
  const std::string& holder() const { return holder_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool held_ = false;
  std::string holder_;
};

}  // namespace rectify
