#pragma once
// The record of a run's answers (rectify --record=FILE): every answer the
// run accepted, one a line, so that the file given to a later run as its
// input replays the same dialogue, also a session typed at a terminal with
// its mistakes. The console input notes each answer it takes (the token of a
// number, the first character of a one-character answer); a question that
// refuses it (a value outside its range, a letter that is not a choice)
// withdraws it. A badly formed number and an empty line are never noted.
//
// The file is written as the run goes, each answer as soon as it is noted,
// so that whatever ends the run (the end, a stop, a signal) leaves the
// answers accepted so far; a withdrawn answer is cut off again. Where the
// file cannot be cut (a pipe, a device), each answer waits until the next
// one is noted or the record is closed.

#include <string>
#include <string_view>

namespace rectify {

class AnswerRecord {
 public:
  // Creates the file; an existing regular file becomes its backup,
  // path + ".bak", first. A file that cannot be created stops the run
  // (status 102, "cannot create <path>: <reason>").
  explicit AnswerRecord(const std::string& path);
  // Writes an answer still waiting; a failure then is one line on standard
  // error.
  ~AnswerRecord();
  AnswerRecord(const AnswerRecord&) = delete;
  AnswerRecord& operator=(const AnswerRecord&) = delete;

  void Note(std::string_view answer);
  // The last answer noted is not part of the record.
  void Withdraw();
  // Writes an answer still waiting and closes the file; a failed write stops
  // the run (status 101, "cannot write <path>: <reason>").
  void Close();

 private:
  void Put(const std::string& line);
  bool Flush(std::string& failure);

  std::string path_;
  int fd_ = -1;
  bool seekable_ = false;
  long long lastStart_ = -1;  // where the last answer noted starts; -1 after a withdrawal
  std::string waiting_;       // the last answer noted, of a file that cannot be cut
  bool hasWaiting_ = false;
};

// While one is alive, the console input notes its answers in the record.
class RecordedAnswers {
 public:
  explicit RecordedAnswers(AnswerRecord& record);
  ~RecordedAnswers();
  RecordedAnswers(const RecordedAnswers&) = delete;
  RecordedAnswers& operator=(const RecordedAnswers&) = delete;
};

// What the input and the questions tell the record of the run; nothing
// without one. A one-character answer is noted as the first character of
// its line, whole (a UTF-8 character with its continuation bytes); an
// empty line as an empty answer.
void NoteAnswer(std::string_view answer);
void NoteCharacterAnswer(std::string_view line);
void WithdrawAnswer();

}  // namespace rectify
