// The built program where the world around it fails: standard output that
// cannot be written, and a second run on a case file that another run holds.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::Cp866;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;
using testing::WriteFileBytes;

// English, Wilson, mass units, live steam: the run then holds the lock of
// WMrl.dat and asks for the case.
const std::string kUpToTheCase = "1\nW\n1\nl\n";
// The example case of the prompts, saved, its report on the console.
const std::string kTypedCase = "8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\ny\n2\n0.6\n65535\nn\n";

void PutWilson(const TempDir& dir) {
  fs::copy_file(fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water" / "Wilson.dat", dir.path() / "Wilson.dat");
}

std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// The program with its standard output sent where it cannot be written.
ProcessResult RunWithOutput(const TempDir& dir, const std::string& answers, const std::string& redirection) {
  WriteFileBytes(dir.file("answers"), answers);
  return RunProcess("/bin/sh", {"-c", "'" + std::string(RECTIFY_BINARY) + "' < answers " + redirection}, dir.path(), "");
}

// A full device, a closed descriptor: the run is a failure, not a success.
TEST(RunSafety, StandardOutputThatCannotBeWrittenIsStatus101) {
  const struct {
    const char* redirection;
    const char* reason;
  } cases[] = {{"> /dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirection);
    TempDir dir;
    PutWilson(dir);
    const ProcessResult run = RunWithOutput(dir, kUpToTheCase + kTypedCase, c.redirection);
    EXPECT_EQ(run.status, 101);
    EXPECT_EQ(run.err, std::string("rectify: cannot write standard output: ") + c.reason + "\n");
  }
}

// The first run waits for its answers on a pipe; it holds the lock once the
// test itself cannot take it.
class WaitingRun {
 public:
  explicit WaitingRun(const TempDir& dir) {
    const std::string command = "cd '" + dir.path().string() + "' && '" + RECTIFY_BINARY + "' > first.out 2>&1";
    pipe_ = ::popen(command.c_str(), "w");
  }
  ~WaitingRun() {
    if (pipe_ != nullptr) ::pclose(pipe_);
  }
  void Answer(const std::string& answers) {
    std::fputs(answers.c_str(), pipe_);
    std::fflush(pipe_);
  }
  int Finish() {
    const int raw = ::pclose(pipe_);
    pipe_ = nullptr;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  std::FILE* pipe_ = nullptr;
};

bool HeldByAnotherProcess(const std::string& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Up to ten seconds for the first run to reach its lock.
bool WaitUntilHeld(const std::string& lockFile) {
  for (int k = 0; k < 1000; ++k) {
    if (HeldByAnotherProcess(lockFile)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(RunSafety, ASecondRunOnTheSameCaseFileIsRefusedBeforeItWritesAnything) {
  TempDir dir;
  PutWilson(dir);
  WriteFileBytes(dir.file("WMrl.dat"), "the user's case");
  const std::string lockFile = dir.file("WMrl.lock");
  WaitingRun first(dir);
  first.Answer(kUpToTheCase);
  ASSERT_TRUE(WaitUntilHeld(lockFile));

  // Asked to type a new case and save it over the old one.
  const ProcessResult second = RunProcess(RECTIFY_BINARY, {}, dir.path(), kUpToTheCase + "1\n" + kTypedCase);
  const std::string caseFile = fs::canonical(dir.path()).string() + "/WMrl.dat";
  EXPECT_EQ(second.status, 1) << second.err;
  const std::string message = Cp866("The case file " + caseFile + " is in use by another run\n");
  ASSERT_GE(second.out.size(), message.size());
  EXPECT_EQ(second.out.substr(second.out.size() - message.size()), message);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(ReadFileBytes(dir.file("WMrl.dat")), "the user's case");
  EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"Wilson.dat", "WMrl.dat", "WMrl.lock", "first.out"}));

  // The first run goes on unhindered; once it has ended the lock is free.
  EXPECT_EQ(first.Finish(), 2) << "its answers ended at the case question";
  EXPECT_FALSE(HeldByAnotherProcess(lockFile));
  const ProcessResult third = RunProcess(RECTIFY_BINARY, {}, dir.path(), kUpToTheCase + "1\n" + kTypedCase);
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(ReadFileBytes(dir.file("WMrl.bak")), "the user's case");
}

// The Russian run says the same in Russian.
TEST(RunSafety, TheRefusalInRussian) {
  TempDir dir;
  PutWilson(dir);
  const std::string lockFile = dir.file("WMrl.lock");
  WaitingRun first(dir);
  first.Answer(kUpToTheCase);
  ASSERT_TRUE(WaitUntilHeld(lockFile));
  const ProcessResult second = RunProcess(RECTIFY_BINARY, {}, dir.path(), "2\nW\n1\nl\n");
  EXPECT_EQ(second.status, 1);
  const std::string message =
      Cp866("Файл варианта " + fs::canonical(dir.path()).string() + "/WMrl.dat занят другим запуском программы\n");
  ASSERT_GE(second.out.size(), message.size());
  EXPECT_EQ(second.out.substr(second.out.size() - message.size()), message);
}

}  // namespace
}  // namespace rectify
