#pragma once
// Keeps the previous version of a file under a backup name.

#include <string>
#include <string_view>

namespace rectify {

// A name beside `name` with another extension: the last component after the
// last '/' loses everything from its first '.' and gains `extension` (a name
// without '.' just gains it).
std::string SiblingName(const std::string& name, std::string_view extension);

// How a file's backup is named.
enum class BackupRule {
  None,       // no backup: the checkpoint rewrites its own file
  Extension,  // SiblingName(name, ".bak"): Trayex.txt -> Trayex.bak, WMrd.dat -> WMrd.bak
  WholeName,  // name + ".bak": Trayex.csv -> Trayex.csv.bak, Trayex.svg -> Trayex.svg.bak
};

// The backup name of `name` under the rule; empty for BackupRule::None.
std::string BackupName(const std::string& name, BackupRule rule = BackupRule::Extension);

// The file becomes its backup in one rename, which replaces an older backup
// of the same name: at no moment is neither there. An absent file is the
// normal first run. A backup that cannot be made stops the run (status 1)
// and leaves the file and any older backup as they were; so does a backup
// name that is neither absent, a regular file nor a symbolic link (which
// the rename replaces itself, not what it points to): a device, say.
void BackupFile(const std::string& name, BackupRule rule = BackupRule::Extension);
// The same, false instead of the stop.
bool TryBackupFile(const std::string& name, BackupRule rule = BackupRule::Extension);

// The stop of a backup that cannot be made: "The backup of the file <path>
// cannot be made" and a line break, status 1.
[[noreturn]] void StopBackupFailed(const std::string& name);

}  // namespace rectify
