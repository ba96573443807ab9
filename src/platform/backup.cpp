#include "platform/backup.h"

#include <sys/stat.h>

#include "platform/file_system.h"
#include "platform/interface_language.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace rectify {

namespace {

// Whether the rename onto the backup name replaces nothing but a file or a link.
bool MayTakeBackupName(const std::string& backup) {
  struct stat info {};
  if (::lstat(SystemPath(backup).c_str(), &info) != 0) return true;
  return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode);
}

}  // namespace

std::string SiblingName(const std::string& name, std::string_view extension) {
  // Only the last path component counts: a dot in a directory name does not.
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find('.', start);
  return (dot == std::string::npos ? name : name.substr(0, dot)) + std::string(extension);
}

std::string BackupName(const std::string& name, BackupRule rule) {
  switch (rule) {
    case BackupRule::Extension:
      return SiblingName(name, ".bak");
    case BackupRule::WholeName:
      return name + ".bak";
    case BackupRule::None:
      break;
  }
  return {};
}

void StopBackupFailed(const std::string& name) {
  StopWithMessage(Say(platform_texts::kBackupFailed, {name}));
}

bool TryBackupFile(const std::string& name, BackupRule rule) {
  const std::string backup = BackupName(name, rule);
  // A file that cannot be opened for reading and writing (absent, say) has
  // nothing to keep: the normal first run.
  if (backup.empty() || !CanOpenForUpdate(name)) return true;
  // A file that is its own backup name (x.bak) cannot be kept: it would
  // replace itself.
  if (backup == name || !MayTakeBackupName(backup)) return false;
  // Only one generation survives: rename replaces the older backup in the
  // same step (a directory of that name makes it fail, and nothing changes).
  return RenameFile(name, backup);
}

void BackupFile(const std::string& name, BackupRule rule) {
  if (!TryBackupFile(name, rule)) StopBackupFailed(name);
}

}  // namespace rectify
