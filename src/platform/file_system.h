#pragma once
// The few file-system questions the program asks besides reading records,
// and the changes of directory entries (create, link, rename, remove) that
// every writer of the program makes through here.

#include <optional>
#include <string>

namespace rectify {

// The current directory (getcwd); the program names its files WorkDir + "/" + name.
std::string CurrentDirectory();

// The name to hand the system for one of the program's files: a path inside
// the current directory becomes relative to it, so that a working directory
// deeper than PATH_MAX still works; any other path stays as it is.
std::string SystemPath(const std::string& path);

// Whether a regular file of that name can be opened for reading; nothing
// is reported. A directory counts as absent.
bool CanOpenForReading(const std::string& path);

// Whether a regular file has that name, by the name's own status (lstat):
// whether it can be opened plays no part (a read-only file, a file the
// process has no descriptor left to open, are there all the same). A
// symbolic link, a directory or a name not there is not a regular file.
bool IsRegularFile(const std::string& path);

// Return true on success, false (with errno set) otherwise.
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
bool LinkFile(const std::string& existing, const std::string& link);

// Creates a new file for writing (open with O_CREAT | O_EXCL, which follows
// no symbolic link); the descriptor, or -1 with errno set.
int CreateNewFile(const std::string& path);

// Opens a lock file, creating it when it is not there, without following a
// symbolic link (ELOOP): for reading and writing, or for reading only where
// it cannot be written (a lock needs no write access). The descriptor, or
// -1 with errno set.
int OpenLockFile(const std::string& path);

// "." for a bare name, "/" for a name right under the root.
std::string DirectoryOf(const std::string& path);

// Test seam: every change of an entry of `directory` (the DirectoryOf of a
// name: creating, linking, renaming or removing a file there) fails with
// EACCES, as in a directory the process may not write, whoever runs the
// test (the superuser included); std::nullopt ends it.
void RefuseChangesIn(std::optional<std::string> directory);

}  // namespace rectify
