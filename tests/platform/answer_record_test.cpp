// The record of a run's answers: each answer on the disk as soon as it is
// noted, a withdrawn one cut off again; through a pipe, which cannot be cut,
// each waits for the next; the previous file kept as its backup.

#include "platform/answer_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ErrorCapture;
using testing::InputFeed;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(AnswerRecord, HoldsEachAnswerOnTheDiskAsSoonAsItIsNoted) {
  TempDir dir;
  const std::string path = dir.file("run.answers");
  WriteFileBytes(path, "the old record\n");
  AnswerRecord record(path);
  EXPECT_EQ(ReadFileBytes(path + ".bak"), "the old record\n");
  record.Note("1");
  record.Note("30");
  EXPECT_EQ(ReadFileBytes(path), "1\n30\n");
  record.Withdraw();
  EXPECT_EQ(ReadFileBytes(path), "1\n");
  record.Withdraw();  // only the last answer noted
  record.Note("8");
  EXPECT_EQ(ReadFileBytes(path), "1\n8\n");
  record.Close();
  EXPECT_EQ(ReadFileBytes(path), "1\n8\n");
}

std::string Drain(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

TEST(AnswerRecord, ThroughAPipeEachAnswerWaitsForTheNext) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  {
    AnswerRecord record("/dev/fd/" + std::to_string(ends[1]));
    record.Note("1");
    record.Note("X");
    EXPECT_EQ(Drain(ends[0]), "1\n");
    record.Withdraw();
    record.Note("W");
    EXPECT_EQ(Drain(ends[0]), "");
  }  // the record ends, as when the run stops, with the last answer written
  ::close(ends[1]);
  EXPECT_EQ(Drain(ends[0]), "W\n");
  ::close(ends[0]);
}

// The console input notes what it takes while a record is attached, and the
// questions withdraw what they refuse; a one-character answer is its first
// character, whole.
TEST(AnswerRecord, TakesTheAnswersOfTheInputWhileAttached) {
  TempDir dir;
  const std::string path = dir.file("run.answers");
  {
    InputFeed input("\n  6000 kg/h\nyes\n\xD0\xB4\xD0\xB0\n\nlast\n");
    AnswerRecord record(path);
    {
      const RecordedAnswers recording(record);
      EXPECT_EQ(ReadReal(), 6000);  // after an empty line, which is no answer
      EXPECT_EQ(ReadCharacter(), 'y');
      ReadCharacter();
      EXPECT_EQ(ReadCharacter(), '\0');
      WithdrawAnswer();
    }
    NoteAnswer("not recorded");
    EXPECT_EQ(ReadCharacter(), 'l');
    record.Close();
  }
  EXPECT_EQ(ReadFileBytes(path), "6000\ny\n\xD0\xB4\n");
}

TEST(AnswerRecord, AFileThatCannotBeCreatedStopsTheRun) {
  TempDir dir;
  const ErrorCapture err;
  EXPECT_EQ(StatusOf([&] { AnswerRecord record(dir.file("no-folder/run.answers")); }), 102);
  EXPECT_EQ(err.text().rfind("rectify: cannot create " + dir.file("no-folder/run.answers") + ": ", 0), 0u)
      << err.text();
}

}  // namespace
}  // namespace rectify
