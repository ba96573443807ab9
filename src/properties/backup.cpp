#include "properties/backup.h"

#include "platform/file_system.h"
#include "platform/stop.h"
#include "properties/texts.h"

namespace rectify {

std::string BackupName(const std::string& name) {
  // Only the last path component counts: a dot in a directory name does not.
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find('.', start);
  if (dot == std::string::npos) return name + ".bak";
  return name.substr(0, dot) + ".bak";
}

namespace {

[[noreturn]] void StopBackupFailed(const std::string& name) {
  std::string message(Pick(properties_texts::kBackupFailedBefore));
  message += name;
  message += Pick(properties_texts::kBackupFailedAfter);
  StopWithMessage(message);
}

}  // namespace

void BackupFile(const std::string& name) { BackupFileAs(name, BackupName(name)); }

void BackupFileAs(const std::string& name, const std::string& backup) {
  // A file that cannot be opened for reading and writing (absent, say) has
  // nothing to keep: the normal first run.
  if (!CanOpenForUpdate(name)) return;
  // A file that is its own backup name (x.bak) cannot be kept: deleting the
  // "old backup" would delete the file itself.
  if (backup == name) StopBackupFailed(name);
  // Only one generation survives: the older backup goes first.
  if (CanOpenForUpdate(backup) && !RemoveFile(backup)) StopBackupFailed(name);
  if (!RenameFile(name, backup)) StopBackupFailed(name);
}

}  // namespace rectify
