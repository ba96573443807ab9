// Atomic replacement of a file: temporary, write, fsync, backup, rename.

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

#include "platform/backup.h"
#include "platform/file_system.h"
#include "platform/record_file.h"
#include "platform/stop.h"

namespace rectify {

namespace {

struct InjectedFailure {
  std::optional<ReplacementStep> step;
  int error = 0;
};

InjectedFailure& Injected() {
  static InjectedFailure failure;
  return failure;
}

// Whether the test seam makes this step fail; errno is then its error.
bool Injects(ReplacementStep step) {
  if (Injected().step != step) return false;
  errno = Injected().error;
  return true;
}

std::string Reason() { return std::strerror(errno != 0 ? errno : EIO); }

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file beside the target: ".<name>.<pid>-<k>.tmp", created
// exclusively, so that it never meets a file of another run.
class Temporary {
 public:
  Temporary(const std::string& path, KeepBackup keep) : target_(path) {
    // A directory of that name cannot be replaced by a file.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      StopWithError("cannot create " + target_ + ": " + std::strerror(EISDIR), kOpenError);
    }
    const std::size_t slash = path.rfind('/');
    const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(prefix.size());
    for (int k = 0; fd_ < 0; ++k) {
      path_ = prefix + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(k) + ".tmp";
      errno = 0;
      if (!Injects(ReplacementStep::Create)) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && (errno != EEXIST || k == 99)) CannotCreate(keep);
    }
  }
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  // A rewritten file keeps the permissions it had.
  void KeepModeOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ::fchmod(fd_, info.st_mode & 07777);
  }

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
    return true;
  }

  const std::string& path() const { return path_; }

  // A directory that cannot be written, with the old file in it: its backup
  // is what cannot be made, the verdict the program gives there.
  [[noreturn]] void CannotCreate(KeepBackup keep) const {
    const bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
    if (denied && keep == KeepBackup::Yes && CanOpenForUpdate(target_)) StopBackupFailed(target_);
    StopWithError("cannot create " + target_ + ": " + Reason(), kOpenError);
  }

  [[noreturn]] void Fail() const { StopWithError("cannot write " + target_ + ": " + Reason(), kWriteError); }

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
};

// Makes the renames themselves durable; a directory that cannot be synced
// (some file systems refuse) changes nothing of what was written.
void SyncDirectory(const std::string& path) {
  const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The older backup under a second name (a hard link) while the old file
// takes its place, so that a failing last rename can put both back. A file
// system without hard links goes without it.
class SpareLink {
 public:
  SpareLink(std::string file, std::string spare) : file_(std::move(file)), spare_(std::move(spare)) {
    linked_ = ::link(file_.c_str(), spare_.c_str()) == 0;
  }
  ~SpareLink() {
    if (linked_) ::unlink(spare_.c_str());
  }
  SpareLink(const SpareLink&) = delete;
  SpareLink& operator=(const SpareLink&) = delete;
  void Restore() {
    if (linked_ && RenameFile(spare_, file_)) linked_ = false;
  }

 private:
  std::string file_, spare_;
  bool linked_ = false;
};

// backup: the name the old file takes, empty for none.
void Install(Temporary& temporary, const std::string& path, const std::string& backup) {
  if (backup.empty() || !CanOpenForUpdate(path)) {
    if (!temporary.TakeName()) temporary.Fail();
    return;
  }
  if (Injects(ReplacementStep::Backup)) StopBackupFailed(path);
  SpareLink olderBackup(backup, temporary.path() + ".bak");
  BackupFileAs(path, backup);
  if (temporary.TakeName()) return;
  const int error = errno;
  // The old file goes back under its name, the older backup under its own.
  if (RenameFile(backup, path)) olderBackup.Restore();
  errno = error;
  temporary.Fail();
}

void Replace(const std::string& path, const std::string& backup, const FileContent& fill) {
  const KeepBackup keep = backup.empty() ? KeepBackup::No : KeepBackup::Yes;
  std::ostringstream content(std::ios::binary);
  fill(content);
  Temporary temporary(path, keep);
  if (keep == KeepBackup::No) temporary.KeepModeOf(path);
  temporary.WriteAndSync(content.str());
  Install(temporary, path, backup);
  SyncDirectory(path);
}

}  // namespace

void ReplaceFile(const std::string& path, const FileContent& fill, KeepBackup keep) {
  Replace(path, keep == KeepBackup::Yes ? BackupName(path) : std::string(), fill);
}

void ReplaceFileKeepingBackupAs(const std::string& path, const std::string& backup, const FileContent& fill) {
  Replace(path, backup, fill);
}

void RewriteFilePart(const std::string& path, std::size_t offset, std::string_view bytes) {
  RecordFile file(path, 1, RecordFile::Mode::ReadWrite);
  const std::vector<std::uint8_t> old = file.ReadToEnd();
  file.Close();
  std::string copy(old.begin(), old.end());
  if (copy.size() < offset + bytes.size()) copy.resize(offset + bytes.size(), '\0');
  copy.replace(offset, bytes.size(), bytes);
  ReplaceFile(path, [&](std::ostream& out) { out << copy; }, KeepBackup::No);
}

void FailReplacementStep(std::optional<ReplacementStep> step, int error) { Injected() = {step, error}; }

}  // namespace rectify
