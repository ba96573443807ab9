#pragma once
// Binary files of fixed-size records. A failing operation stops the run with
// a message on standard error naming the file: 100 for a record cut short,
// 101 for a failing write, 102 for a file that cannot be opened or created.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace rectify {

class RecordFile {
 public:
  enum class Mode {
    Read,       // an existing file, read only
    ReadWrite,  // an existing file, read and written, not truncated
    Create,     // created anew (an existing file is replaced), written
  };

  RecordFile(std::string path, std::size_t recordSize, Mode mode);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& path() const { return path_; }
  std::size_t recordSize() const { return recordSize_; }

  // Whether the read position has reached the end of the file, and how many
  // bytes lie between them (0 for a stream that reports no size).
  bool AtEnd();
  std::size_t BytesLeft();

  // Reads `count` whole records into out (count * recordSize bytes); a file
  // that ends before them stops the run with status 100.
  void Read(std::span<std::uint8_t> out);
  // Everything from the read position to the end of the file, however the
  // file reports its size (a pipe or /dev/stdin reports none); of a file
  // longer than `limit` bytes (/dev/zero has no end), limit + 1 bytes.
  std::vector<std::uint8_t> ReadToEnd(std::size_t limit = SIZE_MAX);
  // Writes whole records (out.size() must be a multiple of recordSize).
  void Write(std::span<const std::uint8_t> data);
  // Moves to the start of record k (records counted from 0).
  void Seek(std::size_t record);
  void Close();

 private:
  std::string path_;
  std::size_t recordSize_;
  std::FILE* file_ = nullptr;
  // The stream needs a positioning call between a write and a read that
  // follows it (and the other way round).
  enum class LastOperation { None, Read, Write };
  LastOperation last_ = LastOperation::None;
  void SwitchTo(LastOperation next);
};

}  // namespace rectify
