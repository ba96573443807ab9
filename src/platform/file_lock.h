#pragma once
// An advisory lock (flock) that one run holds on a lock file until it ends.

#include <string>

namespace rectify {

// Takes the exclusive lock on the file at `path` without waiting, creating
// the file when it is not there; the lock is held until the process ends or
// another path is locked. Returns false when another process holds it. A
// lock file that can be neither created nor opened (a directory that cannot
// be written) gives true: no run can write beside it either. Locking the
// path this process already holds is true at once.
bool HoldLock(const std::string& path);

}  // namespace rectify
