#pragma once
// An advisory lock (flock) that one run holds on a lock file until it ends;
// the lock file goes when the run ends.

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

}  // namespace rectify
