// Binary record files and the file-system questions: reading, writing,
// positioning, the end test and the stops of failing operations.

#include "platform/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/stop.h"
#include "support/test_support.h"
#include "stream_capture.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::ErrorCapture;
using testing::TempDir;
using testing::WriteFileBytes;

// n records of 16 bytes; record k is filled with the byte 'a' + k.
std::string Records(int n) {
  std::string bytes;
  // A different letter in each record lets a test tell from the content alone which one it got:
  // Records(3) is 48 bytes, 16 each of 'a', 'b' and 'c'.
  for (int k = 0; k < n; ++k) bytes += std::string(16, static_cast<char>('a' + k));
  return bytes;
}

std::string AsString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The parentheses select the count-and-value constructor; braces would be taken as a list of two
// elements.
std::vector<std::uint8_t> Filled(std::size_t n, char c) { return std::vector<std::uint8_t>(n, static_cast<std::uint8_t>(c)); }

TEST(RecordFile, ReadsRecordsInOrderUntilTheEnd) {
  TempDir dir;
  const std::string path = dir.file("WMrd.dat");
  WriteFileBytes(path, Records(3));
  RecordFile file(path, 16, RecordFile::Mode::Read);
  EXPECT_EQ(file.path(), path);
  EXPECT_EQ(file.recordSize(), 16u);
  std::vector<std::uint8_t> record(16);
  // AtEnd is asked before each read, so it must still be false with just the last record left, and
  // turn true only once that record is consumed.
  for (char expected : {'a', 'b', 'c'}) {
    EXPECT_FALSE(file.AtEnd());
    file.Read(record);
    EXPECT_EQ(AsString(record), std::string(16, expected));
  }
  EXPECT_TRUE(file.AtEnd());
  EXPECT_TRUE(file.AtEnd());  // asking does not move anything
}

TEST(RecordFile, AnEmptyFileIsAtItsEndAtOnce) {
  TempDir dir;
  const std::string path = dir.file("empty.dat");
  WriteFileBytes(path, "");
  RecordFile file(path, 32, RecordFile::Mode::Read);
  // No read comes first: the end must be known from the position and the length, unlike C's feof,
  // which reports it only after a read has failed.
  EXPECT_TRUE(file.AtEnd());
}

TEST(RecordFile, AtEndDoesNotReadAhead) {
  // Whole records and then a tail: AtEnd is false while any byte is left.
  TempDir dir;
  const std::string path = dir.file("tail.dat");
  WriteFileBytes(path, Records(1) + "xyz");
  RecordFile file(path, 16, RecordFile::Mode::Read);
  std::vector<std::uint8_t> record(16);
  file.Read(record);
  EXPECT_FALSE(file.AtEnd());
  // The size of the vector, not the record size given at opening, decides how much Read takes.
  // That is how the 3-byte tail can be fetched from a file of 16-byte records.
  std::vector<std::uint8_t> three(3);
  file.Read(three);
  EXPECT_EQ(AsString(three), "xyz");
  EXPECT_TRUE(file.AtEnd());
}

TEST(RecordFile, ARecordCutShortStopsWithTheFileAndTheByteNamed) {
  TempDir dir;
  const std::string path = dir.file("UNIFAC.dat");
  WriteFileBytes(path, Records(1) + "1234");  // 20 bytes
  RecordFile file(path, 16, RecordFile::Mode::Read);
  std::vector<std::uint8_t> record(16);
  file.Read(record);
  ErrorCapture error;
  // This read starts at byte 16, wants 16 bytes and finds 4. The message names byte 20, where the
  // data ran out, not the start of the record.
  EXPECT_EQ(StatusOf([&] { file.Read(record); }), kReadError);
  EXPECT_EQ(error.text(), "rectify: read error in " + path + ": record cut short at byte 20\n");
}

TEST(RecordFile, ReadingAtTheEndIsACutRecordToo) {
  TempDir dir;
  const std::string path = dir.file("two.dat");
  WriteFileBytes(path, Records(2));
  RecordFile file(path, 16, RecordFile::Mode::Read);
  std::vector<std::uint8_t> two(32);
  // One Read may span several records: 32 bytes here take both and leave the position at the end.
  // The next read gets nothing at all and is reported like a partial record, at byte 32.
  file.Read(two);
  ErrorCapture error;
  std::vector<std::uint8_t> record(16);
  EXPECT_EQ(StatusOf([&] { file.Read(record); }), kReadError);
  EXPECT_EQ(error.text(), "rectify: read error in " + path + ": record cut short at byte 32\n");
}

TEST(RecordFile, SeekMovesToTheStartOfARecord) {
  TempDir dir;
  const std::string path = dir.file("seek.dat");
  WriteFileBytes(path, Records(5));
  RecordFile file(path, 16, RecordFile::Mode::Read);
  std::vector<std::uint8_t> record(16);
  // Seek counts records from zero, not bytes: record 3 starts at byte 48 and is filled with 'a' +
  // 3, which is 'd'.
  file.Seek(3);
  file.Read(record);
  EXPECT_EQ(AsString(record), std::string(16, 'd'));
  file.Seek(0);
  file.Read(record);
  EXPECT_EQ(AsString(record), std::string(16, 'a'));
  file.Seek(4);
  EXPECT_FALSE(file.AtEnd());
  // The position just past the last record, byte 80 of 80, is a valid target. Appending relies on
  // this.
  file.Seek(5);
  EXPECT_TRUE(file.AtEnd());
}

TEST(RecordFile, ReadWriteRewritesRecordsAndKeepsTheLength) {
  TempDir dir;
  const std::string path = dir.file("case.dat");
  WriteFileBytes(path, Records(4));
  {
    RecordFile file(path, 16, RecordFile::Mode::ReadWrite);
    std::vector<std::uint8_t> record(16);
    file.Read(record);                 // record 0
    // No Seek separates the read from the write, nor the write from the next read. C streams
    // opened for update need a repositioning at such a switch, so callers of RecordFile count on
    // not having to do it.
    file.Write(Filled(16, 'X'));       // record 1, straight after a read
    file.Read(record);                 // record 2, straight after a write
    EXPECT_EQ(AsString(record), std::string(16, 'c'));
    // Going back through the same open file checks that the new bytes are visible before it is
    // closed.
    file.Seek(1);
    file.Read(record);
    EXPECT_EQ(AsString(record), std::string(16, 'X'));
    file.Close();
  }
  // Bytes 0-15 are the old record 0, 16-31 the rewritten one, and 32-63 the untouched records 2
  // and 3, so the length stays 64.
  EXPECT_EQ(ReadFileBytes(path), Records(1) + std::string(16, 'X') + Records(4).substr(32));
}

TEST(RecordFile, ReadWriteCanExtendAFile) {
  TempDir dir;
  const std::string path = dir.file("grow.dat");
  WriteFileBytes(path, Records(1));
  {
    RecordFile file(path, 16, RecordFile::Mode::ReadWrite);
    file.Seek(1);
    EXPECT_TRUE(file.AtEnd());
    // A single Write of 32 bytes adds two records, taking the file from 16 to 48 bytes and the
    // position to the new end.
    file.Write(Filled(32, 'Z'));
    EXPECT_TRUE(file.AtEnd());
    file.Seek(1);
    EXPECT_FALSE(file.AtEnd());
  }
  EXPECT_EQ(ReadFileBytes(path), Records(1) + std::string(32, 'Z'));
}

TEST(RecordFile, CreateReplacesAnExistingFile) {
  TempDir dir;
  const std::string path = dir.file("new.dat");
  // The old file is longer (80 bytes) than what is written later (16), so leftovers would show in
  // the final comparison if Create only overwrote from the start.
  WriteFileBytes(path, Records(5));
  {
    RecordFile file(path, 16, RecordFile::Mode::Create);
    EXPECT_TRUE(file.AtEnd());
    file.Write(Filled(16, 'q'));
    EXPECT_TRUE(file.AtEnd());  // the written record counts, unflushed or not
  }  // the destructor closes and so flushes
  EXPECT_EQ(ReadFileBytes(path), std::string(16, 'q'));
}

TEST(RecordFile, CloseTwiceIsHarmless) {
  TempDir dir;
  const std::string path = dir.file("close.dat");
  RecordFile file(path, 16, RecordFile::Mode::Create);
  file.Write(Filled(16, 'w'));
  file.Close();
  EXPECT_EQ(StatusOf([&] { file.Close(); }), -1);
  // The bytes are read while the object still exists, so it is Close that must have put them in
  // the file, not the destructor.
  EXPECT_EQ(ReadFileBytes(path), std::string(16, 'w'));
}

TEST(RecordFile, OpenFailuresStopWithStatus102AndTheReason) {
  TempDir dir;
  const std::string missing = dir.file("Wilson.dat");
  const std::string inMissingDir = dir.file("no/such/dir/WMrd.dat");
  struct Case {
    std::string path;
    RecordFile::Mode mode;
    std::string message;
  };
  // Each way of opening has its own wording, followed by the system's reason. On Linux a plain
  // read-only open of a directory can succeed, yet the Read row expects the refusal at
  // construction, not at the first Read.
  const Case cases[] = {
      {missing, RecordFile::Mode::Read, "cannot open " + missing + " for reading: No such file or directory"},
      {missing, RecordFile::Mode::ReadWrite,
       "cannot open " + missing + " for reading and writing: No such file or directory"},
      {inMissingDir, RecordFile::Mode::Create, "cannot create " + inMissingDir + ": No such file or directory"},
      {dir.path().string(), RecordFile::Mode::Read, "cannot open " + dir.path().string() + " for reading: Is a directory"},
      {dir.path().string(), RecordFile::Mode::ReadWrite,
       "cannot open " + dir.path().string() + " for reading and writing: Is a directory"},
      {dir.path().string(), RecordFile::Mode::Create, "cannot create " + dir.path().string() + ": Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ErrorCapture error;
    // The object is built inside the lambda because the stop comes from the constructor.
    EXPECT_EQ(StatusOf([&] { RecordFile file(c.path, 16, c.mode); }), kOpenError);
    EXPECT_EQ(error.text(), "rectify: " + c.message + "\n");
  }
  EXPECT_FALSE(fs::exists(missing));  // ReadWrite does not create the file
}

TEST(RecordFile, AFailingWriteStopsWithStatus101) {
  // Linux's /dev/full accepts being opened but fails every write with "No space left on device",
  // which gives a full disk on demand.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  {
    // More than a buffer's worth fails in Write itself.
    RecordFile file("/dev/full", 16, RecordFile::Mode::Create);
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { file.Write(Filled(1 << 20, 'f')); }), kWriteError);
    EXPECT_EQ(error.text(), "rectify: cannot write /dev/full: No space left on device\n");
  }
  {
    // A small record fails when the buffer is flushed at Close.
    RecordFile file("/dev/full", 16, RecordFile::Mode::Create);
    file.Write(Filled(16, 'f'));
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { file.Close(); }), kWriteError);
    EXPECT_EQ(error.text(), "rectify: cannot write /dev/full: No space left on device\n");
    // The failed Close must still leave the file closed; otherwise the destructor at the end of
    // this block would meet the same error again.
    EXPECT_EQ(StatusOf([&] { file.Close(); }), -1);  // closed all the same
  }
}

TEST(FileSystem, CanOpenForReadingWantsAReadableRegularFile) {
  TempDir dir;
  const std::string path = dir.file("NRTL.dat");
  WriteFileBytes(path, Records(1));
  EXPECT_TRUE(CanOpenForReading(path));
  EXPECT_FALSE(CanOpenForReading(dir.file("UNIQUAC.dat")));
  EXPECT_FALSE(CanOpenForReading(dir.path().string()));
  fs::create_directory(dir.file("Trayex.txt"));
  EXPECT_FALSE(CanOpenForReading(dir.file("Trayex.txt")));
  if (::geteuid() != 0) {  // permissions do not hold for root
    ::chmod(path.c_str(), 0);
    // The file still exists and is regular; the missing permission alone turns the answer to
    // false, whereas IsRegularFile stays true in the same situation.
    EXPECT_FALSE(CanOpenForReading(path));
  }
}

// --- file system ------------------------------------------------------------

TEST(FileSystem, CurrentDirectoryIsTheWorkingDirectoryOfAnyLength) {
  TempDir dir;
  {
    testing::ChangeDirectory here(dir.path());
    // The comparison is with current_path and not dir.path(), since the temporary path may lead
    // through a symbolic link while the system reports the resolved one.
    EXPECT_EQ(CurrentDirectory(), fs::current_path().string());
  }
  // Deeper than any first guess of a buffer size.
  fs::path deep = dir.path();
  // Twelve names of 60 letters are 720 characters before any slash, so the bound below holds
  // wherever the temporary directory lies. Each name stays well under the usual limit of 255
  // bytes.
  for (int i = 0; i < 12; ++i) deep /= std::string(60, static_cast<char>('a' + i));
  fs::create_directories(deep);
  testing::ChangeDirectory there(deep);
  const std::string current = CurrentDirectory();
  EXPECT_GT(current.size(), 720u);
  EXPECT_EQ(current, fs::current_path().string());
}

// The status of the name, not an open: a file nobody may write or read is
// there all the same; a link, a directory or nothing is no regular file.
TEST(FileSystem, IsRegularFileGoesByTheNameAlone) {
  TempDir dir;
  const std::string path = dir.file("WMrd.dat");
  WriteFileBytes(path, "data");
  EXPECT_TRUE(IsRegularFile(path));
  ::chmod(path.c_str(), 0);
  EXPECT_TRUE(IsRegularFile(path));
  EXPECT_FALSE(IsRegularFile(dir.file("missing.dat")));
  EXPECT_FALSE(IsRegularFile(dir.path().string()));
  fs::create_symlink(path, dir.file("link.dat"));
  // The link points to a regular file, so a check that followed links would answer true; the link
  // itself has to be examined.
  EXPECT_FALSE(IsRegularFile(dir.file("link.dat")));
}

TEST(FileSystem, RemoveAndRenameReportSuccess) {
  TempDir dir;
  const std::string file = dir.file("Trayex.txt"), backup = dir.file("Trayex.bak");
  WriteFileBytes(file, "report");
  EXPECT_TRUE(RenameFile(file, backup));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadFileBytes(backup), "report");
  EXPECT_FALSE(RenameFile(file, backup));  // nothing left to rename
  // A failed rename must leave the existing backup as it was.
  EXPECT_EQ(ReadFileBytes(backup), "report");
  WriteFileBytes(file, "new");
  EXPECT_TRUE(RenameFile(file, backup));  // replaces the old backup
  EXPECT_EQ(ReadFileBytes(backup), "new");
  EXPECT_TRUE(RemoveFile(backup));
  EXPECT_FALSE(fs::exists(backup));
  // A missing file is reported by the return value, not by a stop.
  EXPECT_FALSE(RemoveFile(backup));
  fs::create_directory(dir.file("sub"));
  // The directory is empty, so a call such as C's remove would delete it on POSIX systems; the
  // refusal must rest on its being a directory.
  EXPECT_FALSE(RemoveFile(dir.file("sub")));  // only files are removed
  EXPECT_TRUE(fs::exists(dir.file("sub")));
}

}  // namespace
}  // namespace rectify
