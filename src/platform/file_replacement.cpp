// Atomic replacement of a file: temporary, write, fsync, backup, rename; or
// a write in place for a file that is not a regular one.

#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/interface_language.h"
#include "platform/record_file.h"
#include "platform/signals.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace rectify {

namespace {

struct InjectedFailure {
  std::optional<ReplacementStep> step;
  int error = 0;
  bool endProcess = false;
};

InjectedFailure& Injected() {
  static InjectedFailure failure;
  return failure;
}

// Whether the test seam makes this step fail; errno is then its error.
bool Injects(ReplacementStep step) {
  if (Injected().step != step) return false;
  if (Injected().endProcess) ::_exit(kEndedAtStep);
  errno = Injected().error;
  return true;
}

std::string Reason() { return std::strerror(errno != 0 ? errno : EIO); }

// A replacement that cannot be completed, on its way to the caller, who
// stops the run with it or warns of it. By then the temporary is removed and
// the old file and its backup are as they were.
struct ReplacementFailure {
  std::string message;  // "cannot create <path>: <reason>"; empty for a backup
  int status;
  std::string backupOf;  // the file whose backup cannot be made
  std::string hint;      // what the stop adds below the message, if anything
};

[[noreturn]] void Fail(std::string message, int status) {
  throw ReplacementFailure{std::move(message), status, {}, {}};
}
[[noreturn]] void FailBackup(const std::string& path) { throw ReplacementFailure{{}, kOrderlyStop, path, {}}; }

// What a name stands for when the program writes it.
struct Destination {
  enum class Kind { Absent, Regular, Directory, Other, ForeignLink };
  Kind kind = Kind::Absent;
  std::string path;  // every symbolic link followed
  mode_t mode = 0;   // the permissions of a regular file
};

// Symbolic links followed from one name at most, as the system does.
constexpr int kMaxLinks = 40;

Destination::Kind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return Destination::Kind::Regular;
  return S_ISDIR(mode) ? Destination::Kind::Directory : Destination::Kind::Other;
}

// The name a symbolic link holds, a relative one taken from the link's directory.
std::optional<std::string> LinkTarget(const std::string& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink(SystemPath(link).c_str(), buffer.data(), buffer.size());
    if (length <= 0) return std::nullopt;
    if (static_cast<std::size_t>(length) == buffer.size()) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    std::string target(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = link.rfind('/');
    if (target[0] == '/' || slash == std::string::npos) return target;
    return link.substr(0, slash + 1) + target;
  }
}

// Whether the link, of status `link`, is one the kernel's protected_symlinks
// rule would not follow: it lies in a sticky directory every user may write
// (/tmp, a shared scratch folder) and belongs neither to the process nor to
// the directory's owner. Another user may have planted it there to make the
// run write where that user may not.
bool IsForeignLink(const std::string& name, const struct stat& link) {
  struct stat directory {};
  if (::stat(SystemPath(DirectoryOf(name)).c_str(), &directory) != 0) return false;
  const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  return shared && link.st_uid != ::geteuid() && link.st_uid != directory.st_uid;
}

// The first link on the way from the name that is not to be followed.
std::optional<std::string> ForeignLinkOnTheWay(const std::string& path) {
  std::string name = path;
  for (int link = 0; link <= kMaxLinks; ++link) {
    struct stat info {};
    if (::lstat(SystemPath(name).c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
    if (IsForeignLink(name, info)) return name;
    const std::optional<std::string> target = LinkTarget(name);
    if (!target) return std::nullopt;
    name = *target;
  }
  return std::nullopt;
}

// The system is asked first where the name leads: the links of /proc that
// /dev/stdout goes through name a pipe or a terminal in words of their own
// ("pipe:[...]"), not by a path. Only a regular file or a name not yet there
// is followed link by link, to the name the new file takes. A link of
// another user in a shared directory leads nowhere the run writes.
Destination DestinationOf(const std::string& path) {
  if (ForeignLinkOnTheWay(path)) return {Destination::Kind::ForeignLink, path};
  struct stat info {};
  if (::stat(SystemPath(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return {KindOf(info.st_mode), path};
  }
  std::string name = path;
  for (int link = 0; link <= kMaxLinks; ++link) {
    if (::lstat(SystemPath(name).c_str(), &info) != 0) return {Destination::Kind::Absent, name};
    if (!S_ISLNK(info.st_mode)) return {KindOf(info.st_mode), name, info.st_mode & 07777};
    const std::optional<std::string> target = LinkTarget(name);
    if (!target) break;
    name = *target;
  }
  // A loop of links: opening it in place gives the system's reason.
  return {Destination::Kind::Other, path};
}

// The stop for a link that is not followed: the open error the kernel
// gives such a link (EACCES), and the hint that says why.
[[noreturn]] void FailForeignLink(const std::string& path) {
  throw ReplacementFailure{"cannot open " + path + " for writing: " + std::strerror(EACCES), kOpenError, {},
                           SayBoth(platform_texts::kForeignLinkHint, {ForeignLinkOnTheWay(path).value_or(path)})};
}

// A device, a pipe, a terminal: opened as it is and written, nothing synced.
void WriteInPlace(const std::string& path, std::string_view bytes) {
  errno = 0;
  const int fd = ::open(SystemPath(path).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail("cannot open " + path + " for writing: " + Reason(), kOpenError);
  std::size_t done = 0;
  while (done < bytes.size()) {
    errno = 0;
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      Fail("cannot write " + path + ": " + Reason(), kWriteError);
    }
    done += static_cast<std::size_t>(put);
  }
  errno = 0;
  if (::close(fd) != 0) Fail("cannot write " + path + ": " + Reason(), kWriteError);
}

// The temporary file beside the target: ".<name>.<pid>-<k>.tmp", created
// exclusively, so that it never meets a file of another run. While it
// exists, SIGINT and SIGTERM remove it.
class Temporary {
 public:
  Temporary(const std::string& path, BackupRule rule) : target_(path) {
    const std::size_t slash = path.rfind('/');
    const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(prefix.size());
    for (int k = 0; fd_ < 0; ++k) {
      path_ = prefix + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(k) + ".tmp";
      const SignalsDeferred deferred;  // the file and the handler's record of it together
      errno = 0;
      if (!Injects(ReplacementStep::Create)) fd_ = CreateNewFile(path_);
      if (fd_ >= 0) RemoveOnSignal(LeftoverFile::Temporary, path_);
      if (fd_ < 0 && (errno != EEXIST || k == 99)) {
        path_.clear();
        CannotCreate(rule);
      }
    }
  }
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (path_.empty()) return;
    RemoveFile(path_);
    RemoveOnSignal(LeftoverFile::Temporary, {});
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  // The new file keeps the permissions of the one it replaces.
  void KeepMode(mode_t mode) { ::fchmod(fd_, mode); }

  // The whole content, synced to the disk, and the file closed.
  void WriteAndSync(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      errno = 0;
      const ssize_t put = Injects(ReplacementStep::Write) ? -1 : ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) Fail();
      done += static_cast<std::size_t>(put);
    }
    errno = 0;
    if (Injects(ReplacementStep::Sync) || ::fsync(fd_) != 0) Fail();
    const int fd = fd_;
    fd_ = -1;
    errno = 0;
    if (::close(fd) != 0) Fail();
  }

  // Gives the temporary the target's name.
  bool TakeName() {
    errno = 0;
    if (Injects(ReplacementStep::Rename) || !RenameFile(path_, target_)) return false;
    path_.clear();
    RemoveOnSignal(LeftoverFile::Temporary, {});
    return true;
  }

  const std::string& path() const { return path_; }

  // A directory that cannot be written, with the old file in it: its backup
  // is what cannot be made, the verdict the program gives there. The reason
  // is that of the creation, whatever the test of the old file leaves in errno.
  [[noreturn]] void CannotCreate(BackupRule rule) const {
    const int error = errno;
    const bool denied = error == EACCES || error == EPERM || error == EROFS;
    if (denied && rule != BackupRule::None && IsRegularFile(target_)) FailBackup(target_);
    errno = error;
    rectify::Fail("cannot create " + target_ + ": " + Reason(), kOpenError);
  }

  [[noreturn]] void Fail() const { rectify::Fail("cannot write " + target_ + ": " + Reason(), kWriteError); }

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
};

// Makes the renames themselves durable; a directory that cannot be synced
// (some file systems refuse) changes nothing of what was written.
void SyncDirectory(const std::string& path) {
  const int fd = ::open(SystemPath(DirectoryOf(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The old file becomes its backup and the temporary takes its name, with no
// signal in between. The backup is a hard link of the old file, so that the
// name holds the old file until the rename puts the new one there: a run
// killed at any moment leaves the name and at most its temporary. Only on a
// file system without hard links is the old file renamed to its backup
// first, and put back under its name when the last rename fails.
void Install(Temporary& temporary, const std::string& path, BackupRule rule) {
  const SignalsDeferred deferred;
  if (rule != BackupRule::None && IsRegularFile(path) && Injects(ReplacementStep::Backup)) FailBackup(path);
  const BackupKept kept = KeepBackup(path, rule);
  if (kept == BackupKept::Failed) FailBackup(path);
  if (temporary.TakeName()) return;
  const int error = errno;
  if (kept == BackupKept::Renamed) RenameFile(BackupName(path, rule), path);
  errno = error;
  temporary.Fail();
}

void Replace(const std::string& path, const FileContent& fill, BackupRule rule) {
  std::ostringstream content(std::ios::binary);
  fill(content);
  const Destination destination = DestinationOf(path);
  switch (destination.kind) {
    case Destination::Kind::Other:
      WriteInPlace(path, content.str());
      return;
    case Destination::Kind::Directory:
      // A directory of that name cannot be replaced by a file.
      Fail("cannot create " + path + ": " + std::strerror(EISDIR), kOpenError);
    case Destination::Kind::ForeignLink:
      FailForeignLink(path);
    case Destination::Kind::Regular:
    case Destination::Kind::Absent:
      break;
  }
  Temporary temporary(destination.path, rule);
  if (destination.kind == Destination::Kind::Regular) temporary.KeepMode(destination.mode);
  temporary.WriteAndSync(content.str());
  Install(temporary, destination.path, rule);
  SyncDirectory(destination.path);
}

[[noreturn]] void StopFor(const ReplacementFailure& failure) {
  if (!failure.backupOf.empty()) StopBackupFailed(failure.backupOf);
  StopWithError(failure.message, failure.status, failure.hint);
}

std::string BackupFailedText(const std::string& path) {
  std::string text = Say(platform_texts::kBackupFailed, {path});
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

void ReplaceFile(const std::string& path, const FileContent& fill, BackupRule rule) {
  try {
    Replace(path, fill, rule);
  } catch (const ReplacementFailure& failure) {
    StopFor(failure);
  }
}

std::optional<std::string> TryReplaceFile(const std::string& path, const FileContent& fill, BackupRule rule) {
  try {
    Replace(path, fill, rule);
  } catch (const ReplacementFailure& failure) {
    return failure.backupOf.empty() ? failure.message : BackupFailedText(failure.backupOf);
  }
  return std::nullopt;
}

void RewriteFilePart(const std::string& path, std::size_t offset, std::string_view bytes) {
  try {
    switch (DestinationOf(path).kind) {
      case Destination::Kind::Other:
        WriteInPlace(path, bytes);
        return;
      case Destination::Kind::ForeignLink:
        FailForeignLink(path);
      default:
        break;
    }
  } catch (const ReplacementFailure& failure) {
    StopFor(failure);
  }
  RecordFile file(path, 1, RecordFile::Mode::ReadWrite);
  const std::vector<std::uint8_t> old = file.ReadToEnd();
  file.Close();
  std::string copy(old.begin(), old.end());
  if (copy.size() < offset + bytes.size()) copy.resize(offset + bytes.size(), '\0');
  copy.replace(offset, bytes.size(), bytes);
  ReplaceFile(path, [&](std::ostream& out) { out << copy; }, BackupRule::None);
}

void FailReplacementStep(std::optional<ReplacementStep> step, int error, bool endProcess) {
  Injected() = {step, error, endProcess};
}

}  // namespace rectify
