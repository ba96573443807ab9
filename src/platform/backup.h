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

// How the old file became its backup.
enum class BackupKept {
  None,     // nothing to keep: no old file, or the rule makes no backup
  Linked,   // the backup is a second name (a hard link) of the file, which keeps its own
  Renamed,  // the file took the backup's name and left its own (a file system without hard links)
  Failed,   // no backup could be made; the file and any older backup are as they were
};

// Keeps the regular file `name` (tested by its status, lstat) as its
// backup. The older backup goes first, then the backup name becomes a hard
// link of the file, so that the file keeps its name at every instant and a
// replacement that follows (a rename over the name) leaves the old version
// under the backup's. Where the file system has no hard links the file is
// renamed to its backup instead. The backup fails when its name is the
// file's own (x.bak), when that name holds something else than a file or a
// symbolic link (a directory, a device: the link replaces no such thing, and
// a link there is replaced itself, not what it names), or when the
// directory refuses the change; an older backup removed before a link that
// fails is gone.
BackupKept KeepBackup(const std::string& name, BackupRule rule = BackupRule::Extension);
// The same, a failure stopping the run (StopBackupFailed).
BackupKept BackupFile(const std::string& name, BackupRule rule = BackupRule::Extension);

// The stop of a backup that cannot be made: "The backup of the file <path>
// cannot be made" and a line break, status 1.
[[noreturn]] void StopBackupFailed(const std::string& name);

}  // namespace rectify
