// Binary files of fixed-size records on top of stdio.

#include "platform/record_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/stop.h"

namespace rectify {

namespace {

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

RecordFile::RecordFile(std::string path, std::size_t recordSize, Mode mode)
    : path_(std::move(path)), recordSize_(recordSize) {
  const char* how = mode == Mode::Read ? "rb" : mode == Mode::ReadWrite ? "r+b" : "wb";
  file_ = std::fopen(SystemPath(path_).c_str(), how);
  // Saved at once, because the calls that follow may change errno before the message is built.
  int error = errno;
  if (file_ != nullptr) {
    // A directory opens for reading on some systems; it is no record file.
    struct stat info {};
    if (::fstat(::fileno(file_), &info) == 0 && S_ISDIR(info.st_mode)) {
      std::fclose(file_);
      file_ = nullptr;
      error = EISDIR;
    }
  }
  if (file_ == nullptr) {
    // The cases have no break: they rely on StopWithError not returning.
    switch (mode) {
      case Mode::Read:
        StopWithError("cannot open " + path_ + " for reading: " + Reason(error), kOpenError);
      case Mode::ReadWrite:
        StopWithError("cannot open " + path_ + " for reading and writing: " + Reason(error), kOpenError);
      case Mode::Create:
        StopWithError("cannot create " + path_ + ": " + Reason(error), kOpenError);
    }
  }
}

// The result of fclose is dropped here, so a writer that must learn of a failed last flush calls
// Close first.
RecordFile::~RecordFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void RecordFile::SwitchTo(LastOperation next) {
  // A seek by zero bytes satisfies the stdio rule for changing direction without moving the
  // position. After opening or Seek the state is None and no such call is needed.
  if (last_ != LastOperation::None && last_ != next) std::fseek(file_, 0, SEEK_CUR);
  last_ = next;
}

// Also true for a closed file and for a pipe, whose position cannot be told.
bool RecordFile::AtEnd() { return BytesLeft() == 0; }

std::size_t RecordFile::BytesLeft() {
  if (file_ == nullptr) return 0;
  // Position against size, without reading ahead: the position stays where it is.
  const off_t position = ::ftello(file_);
  if (last_ == LastOperation::Write) std::fflush(file_);  // the size counts what was written
  struct stat info {};
  // At position 20 of 50 bytes the result is 30. A position at or past the end gives 0, as the
  // subtraction would otherwise turn negative and wrap in the unsigned result.
  if (position < 0 || ::fstat(::fileno(file_), &info) != 0 || position >= info.st_size) return 0;
  return static_cast<std::size_t>(info.st_size - position);
}

void RecordFile::Read(std::span<std::uint8_t> out) {
  if (out.empty()) return;
  // Kept for the message: a read of 40 bytes from position 100 that gets 25 is reported as cut
  // short at byte 125.
  const off_t start = file_ != nullptr ? ::ftello(file_) : 0;
  std::size_t got = 0;
  if (file_ != nullptr) {
    SwitchTo(LastOperation::Read);
    got = std::fread(out.data(), 1, out.size(), file_);
  }
  if (got < out.size()) {
    if (file_ != nullptr && std::ferror(file_)) {
      const int error = errno;
      std::clearerr(file_);
      StopWithError("read error in " + path_ + ": " + Reason(error), kReadError);
    }
    if (file_ != nullptr) std::clearerr(file_);
    StopWithError("read error in " + path_ + ": record cut short at byte " +
                      std::to_string(static_cast<long long>(start) + static_cast<long long>(got)),
                  kReadError);
  }
}

std::vector<std::uint8_t> RecordFile::ReadToEnd(std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  if (file_ == nullptr) return bytes;
  SwitchTo(LastOperation::Read);
  std::uint8_t chunk[4096];
  for (;;) {
    // One byte beyond the limit tells a file that is longer.
    const std::size_t left = limit - bytes.size();
    // With a limit of 10 the first read asks for 11 bytes, and getting all 11 shows that the file
    // is longer. One is added only when less than a chunk is left, so a limit of SIZE_MAX cannot
    // overflow.
    const std::size_t wanted = left >= sizeof chunk ? sizeof chunk : left + 1;
    const std::size_t got = std::fread(chunk, 1, wanted, file_);
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (bytes.size() > limit) return bytes;
    // A full read does not tell whether the end is reached; only a short one means the end or an
    // error.
    if (got == wanted) continue;
    if (std::ferror(file_)) {
      const int error = errno;
      std::clearerr(file_);
      StopWithError("read error in " + path_ + ": " + Reason(error), kReadError);
    }
    return bytes;
  }
}

void RecordFile::Write(std::span<const std::uint8_t> data) {
  if (data.empty()) return;
  if (file_ == nullptr) StopWithError("cannot write " + path_ + ": " + Reason(EBADF), kWriteError);
  SwitchTo(LastOperation::Write);
  // Cleared so that a stale value is not reported; if the failed write sets none, EIO stands in.
  errno = 0;
  const std::size_t put = std::fwrite(data.data(), 1, data.size(), file_);
  if (put < data.size()) {
    const int error = errno != 0 ? errno : EIO;
    std::clearerr(file_);
    StopWithError("cannot write " + path_ + ": " + Reason(error), kWriteError);
  }
}

void RecordFile::Seek(std::size_t record) {
  if (file_ == nullptr) return;
  // Record 3 of 128-byte records starts at byte 384.
  const auto offset = static_cast<off_t>(record * recordSize_);
  ::fseeko(file_, offset, SEEK_SET);
  // The seek itself is the positioning call stdio asks for, so either a read or a write may follow
  // directly.
  last_ = LastOperation::None;
}

void RecordFile::Close() {
  if (file_ == nullptr) return;
  // The member is emptied before anything can fail, so neither a second Close nor the destructor
  // closes the stream again.
  std::FILE* file = std::exchange(file_, nullptr);
  last_ = LastOperation::None;
  errno = 0;
  const bool flushed = std::fflush(file) == 0;
  const int error = errno != 0 ? errno : EIO;
  // Runs even after a failed flush, so that the stream is released before the failure is reported.
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) StopWithError("cannot write " + path_ + ": " + Reason(error), kWriteError);
}

}  // namespace rectify
