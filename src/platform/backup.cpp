#include "platform/backup.h"

#include <sys/stat.h>

#include <cerrno>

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

// The errors of a link that the file system cannot make at all (FAT, some
// network file systems), or not for this file (too many links, a file of
// another user under protected hard links): the rename is left.
bool WithoutHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EMLINK || error == EXDEV ||
         error == ENOSYS;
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

BackupKept KeepBackup(const std::string& name, BackupRule rule) {
  const std::string backup = BackupName(name, rule);
  // A name that holds no regular file has nothing to keep: the normal first run.
  if (backup.empty() || !IsRegularFile(name)) return BackupKept::None;
  // A file that is its own backup name (x.bak) cannot be kept: it would
  // replace itself.
  if (backup == name || !MayTakeBackupName(backup)) return BackupKept::Failed;
  // Only one generation survives: the older backup goes before the link
  // takes its name.
  if (!RemoveFile(backup) && errno != ENOENT) return BackupKept::Failed;
  if (LinkFile(name, backup)) return BackupKept::Linked;
  if (!WithoutHardLinks(errno)) return BackupKept::Failed;
  return RenameFile(name, backup) ? BackupKept::Renamed : BackupKept::Failed;
}

BackupKept BackupFile(const std::string& name, BackupRule rule) {
  const BackupKept kept = KeepBackup(name, rule);
  if (kept == BackupKept::Failed) StopBackupFailed(name);
  return kept;
}

}  // namespace rectify
