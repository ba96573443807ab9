#pragma once
// Keeps the previous version of a file under the same name with ".bak".

#include <string>
#include <string_view>

namespace rectify {

// A name beside `name` with another extension: the last component after the
// last '/' loses everything from its first '.' and gains `extension` (a name
// without '.' just gains it).
std::string SiblingName(const std::string& name, std::string_view extension);

// The backup name: SiblingName(name, ".bak").
std::string BackupName(const std::string& name);

// The file becomes its backup in one rename, which replaces an older backup
// of the same name: at no moment is neither there. An absent file is the
// normal first run. A backup that cannot be made stops the run (status 1)
// and leaves the file and any older backup as they were.
void BackupFile(const std::string& name);

// The same with a backup name of the caller's choosing, for a file whose
// name under the rule above would take another file's backup.
void BackupFileAs(const std::string& name, const std::string& backup);

// The stop of a backup that cannot be made: "The backup of the file <path>
// cannot be made" and a line break, status 1.
[[noreturn]] void StopBackupFailed(const std::string& name);

}  // namespace rectify
