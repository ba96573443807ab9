#include "platform/answer_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/backup.h"
#include "platform/file_system.h"
#include "platform/stop.h"

namespace rectify {
namespace {

AnswerRecord*& ActiveRecord() {
  static AnswerRecord* record = nullptr;
  return record;
}

std::string Reason() { return std::strerror(errno != 0 ? errno : EIO); }

// Writes all of the bytes; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    errno = 0;
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

AnswerRecord::AnswerRecord(const std::string& path) : path_(path) {
  const std::string system = SystemPath(path);
  struct stat info {};
  const bool regular = ::lstat(system.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  // The backup may be a second name of the old file: the record then takes
  // its name as a file of its own, not by cutting the old one short.
  if (regular && BackupFile(path, BackupRule::WholeName) == BackupKept::Linked) RemoveFile(path);
  errno = 0;
  fd_ = ::open(system.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd_ < 0) StopWithError("cannot create " + path + ": " + Reason(), kOpenError);
  seekable_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
}

AnswerRecord::~AnswerRecord() {
  if (fd_ < 0) return;
  std::string failure;
  if (!Flush(failure)) WriteErrorLine(failure);
}

void AnswerRecord::Note(std::string_view answer) {
  const std::string line = std::string(answer) + "\n";
  if (!seekable_) {
    if (hasWaiting_) Put(waiting_);
    waiting_ = line;
    hasWaiting_ = true;
    return;
  }
  lastStart_ = ::lseek(fd_, 0, SEEK_CUR);
  Put(line);
}

void AnswerRecord::Withdraw() {
  if (!seekable_) {
    hasWaiting_ = false;
    return;
  }
  if (lastStart_ < 0) return;
  if (::ftruncate(fd_, lastStart_) != 0 || ::lseek(fd_, lastStart_, SEEK_SET) < 0) {
    StopWithError("cannot write " + path_ + ": " + Reason(), kWriteError);
  }
  lastStart_ = -1;
}

void AnswerRecord::Close() {
  if (fd_ < 0) return;
  std::string failure;
  if (!Flush(failure)) StopWithError(failure, kWriteError);
}

void AnswerRecord::Put(const std::string& line) {
  if (!WriteAll(fd_, line)) StopWithError("cannot write " + path_ + ": " + Reason(), kWriteError);
}

// The answer still waiting written, the file closed (once); false with the
// line that says why when either fails.
bool AnswerRecord::Flush(std::string& failure) {
  const bool written = !hasWaiting_ || WriteAll(fd_, waiting_);
  const int writeError = errno;
  hasWaiting_ = false;
  errno = 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (written && closed) return true;
  if (!written) errno = writeError;
  failure = "cannot write " + path_ + ": " + Reason();
  return false;
}

RecordedAnswers::RecordedAnswers(AnswerRecord& record) { ActiveRecord() = &record; }
RecordedAnswers::~RecordedAnswers() { ActiveRecord() = nullptr; }

void NoteAnswer(std::string_view answer) {
  if (AnswerRecord* record = ActiveRecord()) record->Note(answer);
}

void NoteCharacterAnswer(std::string_view line) {
  std::size_t end = line.empty() ? 0 : 1;
  while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
  NoteAnswer(line.substr(0, end));
}

void WithdrawAnswer() {
  if (AnswerRecord* record = ActiveRecord()) record->Withdraw();
}

}  // namespace rectify
