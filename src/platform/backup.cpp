#include "platform/backup.h"

#include "platform/file_system.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace rectify {

std::string SiblingName(const std::string& name, std::string_view extension) {
  // Only the last path component counts: a dot in a directory name does not.
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find('.', start);
  return (dot == std::string::npos ? name : name.substr(0, dot)) + std::string(extension);
}

std::string BackupName(const std::string& name) { return SiblingName(name, ".bak"); }

void StopBackupFailed(const std::string& name) {
  StopWithMessage(Say(platform_texts::kBackupFailed, {name}));
}

void BackupFile(const std::string& name) { BackupFileAs(name, BackupName(name)); }

void BackupFileAs(const std::string& name, const std::string& backup) {
  // A file that cannot be opened for reading and writing (absent, say) has
  // nothing to keep: the normal first run.
  if (!CanOpenForUpdate(name)) return;
  // A file that is its own backup name (x.bak) cannot be kept: it would
  // replace itself.
  if (backup == name) StopBackupFailed(name);
  // Only one generation survives: rename replaces the older backup in the
  // same step (a directory of that name makes it fail, and nothing changes).
  if (!RenameFile(name, backup)) StopBackupFailed(name);
}

}  // namespace rectify
