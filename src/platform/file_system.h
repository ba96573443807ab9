#pragma once
// The few file-system questions the program asks besides reading records.

#include <string>

namespace rectify {

// The current directory (getcwd); the program names its files WorkDir + "/" + name.
std::string CurrentDirectory();

// Whether a regular file of that name can be opened for reading, or for
// reading and writing; nothing is reported. A directory counts as absent.
bool CanOpenForReading(const std::string& path);
bool CanOpenForUpdate(const std::string& path);

// Return true on success, false (with errno set) otherwise.
bool RemoveFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

}  // namespace rectify
