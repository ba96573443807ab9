#pragma once
// Keeps the previous version of a file under the same name with ".bak".

#include <string>

namespace rectify {

// The backup name: the last component after the last '/' loses everything
// from its first '.' and gains ".bak" (a name without '.' just gains ".bak").
std::string BackupName(const std::string& name);

// Before `name` is written anew: an older backup is deleted and the file is
// renamed to its backup name. An absent file is the normal first run. A
// backup that cannot be made stops the run (status 1) before anything is
// written, so the existing file is never lost.
void BackupFile(const std::string& name);

// The same with a backup name of the caller's choosing, for a file whose
// name under the rule above would take another file's backup.
void BackupFileAs(const std::string& name, const std::string& backup);

}  // namespace rectify
