// The built program where the world around it fails: standard output that
// cannot be written, and a second run on a case file that another run holds.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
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
using testing::FilesIn;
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

// The program with its standard output sent where it cannot be written.
ProcessResult RunWithOutput(const TempDir& dir, const std::string& answers, const std::string& redirection) {
  WriteFileBytes(dir.file("answers"), answers);
  return RunProcess("/bin/sh", {"-c", "'" + std::string(RECTIFY_BINARY) + "' < answers " + redirection}, dir.path(), "");
}

// A full device, a closed descriptor, a pipe whose reader has gone: the run
// is a failure with its message, not a success (nor a silent death by
// SIGPIPE).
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
  TempDir dir;
  PutWilson(dir);
  const ProcessResult run = testing::RunIntoClosedPipe(RECTIFY_BINARY, {}, dir.path(), kUpToTheCase + kTypedCase);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.err, "rectify: cannot write standard output: Broken pipe\n");
}

// A run that waits for its answers on a pipe, its output in first.out of
// its directory.
class WaitingRun {
 public:
  explicit WaitingRun(const TempDir& dir) {
    int input[2];
    if (::pipe(input) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const int output = ::open(dir.file("first.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (::chdir(dir.path().c_str()) != 0 || output < 0) ::_exit(127);
      ::dup2(input[0], 0);
      ::dup2(output, 1);
      ::dup2(output, 2);
      ::close(input[1]);
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGTERM, SIG_DFL);
      ::execl(RECTIFY_BINARY, RECTIFY_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    answers_ = input[1];
  }
  ~WaitingRun() {
    if (pid_ > 0) Signal(SIGKILL);
  }
  WaitingRun(const WaitingRun&) = delete;
  WaitingRun& operator=(const WaitingRun&) = delete;

  void Answer(const std::string& answers) {
    if (::write(answers_, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) ADD_FAILURE();
  }
  // The answers end; the exit status, -1 after a signal.
  int Finish() {
    const int raw = Wait();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // The signal that ended the run, 0 when it exited.
  int Signal(int signal) {
    ::kill(pid_, signal);
    const int raw = Wait();
    return WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  }

 private:
  int Wait() {
    if (answers_ >= 0) ::close(answers_);
    answers_ = -1;
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    pid_ = -1;
    return raw;
  }
  pid_t pid_ = -1;
  int answers_ = -1;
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

  // The first run goes on unhindered; once it has ended the lock is free
  // and its file gone.
  EXPECT_EQ(first.Finish(), 2) << "its answers ended at the case question";
  EXPECT_FALSE(fs::exists(lockFile));
  const ProcessResult third = RunProcess(RECTIFY_BINARY, {}, dir.path(), kUpToTheCase + "1\n" + kTypedCase);
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(ReadFileBytes(dir.file("WMrl.bak")), "the user's case");
  EXPECT_FALSE(fs::exists(lockFile));
}

// However a run ends, its lock file goes with it: the normal end, a stop,
// SIGINT and SIGTERM (which end the run by that signal: the shell shows
// 130 and 143).
TEST(RunSafety, TheLockFileGoesWhenTheRunEnds) {
  {
    TempDir dir;
    PutWilson(dir);
    EXPECT_EQ(RunProcess(RECTIFY_BINARY, {}, dir.path(), kUpToTheCase + kTypedCase).status, 0);
    EXPECT_EQ(RunProcess(RECTIFY_BINARY, {}, dir.path(), kUpToTheCase).status, 2);
    EXPECT_EQ(FilesIn(dir.path()),
              (std::set<std::string>{"Wilson.dat", "WMrl.dat", "Trayex.csv", "Trayex.summary.csv"}));
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    PutWilson(dir);
    WaitingRun run(dir);
    run.Answer(kUpToTheCase);
    ASSERT_TRUE(WaitUntilHeld(dir.file("WMrl.lock")));
    EXPECT_EQ(run.Signal(signal), signal);
    EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"Wilson.dat", "first.out"}));
  }
}

// A symbolic link planted where the lock file goes is not followed: the run
// stops before it makes anything the link names.
TEST(RunSafety, ALinkAtTheLockFileIsNotFollowed) {
  TempDir dir;
  PutWilson(dir);
  fs::create_symlink("victim", dir.path() / "WMrl.lock");
  const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), kUpToTheCase + kTypedCase);
  EXPECT_EQ(run.status, 102);
  EXPECT_EQ(run.err, "rectify: cannot open " + fs::canonical(dir.path()).string() +
                         "/WMrl.lock for reading and writing: Too many levels of symbolic links\n");
  EXPECT_FALSE(fs::exists(dir.path() / "victim"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "WMrl.lock"));
}

// With standard error closed, the lock file would get its descriptor and
// the run's error lines: the descriptor is taken by /dev/null first. (The
// lock file is seen through a second name, since the run removes it.)
TEST(RunSafety, AClosedStandardErrorIsNotTakenByTheLockFile) {
  TempDir dir;
  PutWilson(dir);
  WriteFileBytes(dir.file("WMrl.lock"), "");
  fs::create_hard_link(dir.path() / "WMrl.lock", dir.path() / "seen");
  WriteFileBytes(dir.file("answers"), kUpToTheCase);
  const ProcessResult run = RunProcess(
      "/bin/sh", {"-c", "\"" + std::string(RECTIFY_BINARY) + "\" < answers > out 2>&-; echo $?"}, dir.path(), "");
  EXPECT_EQ(run.out, "2\n") << "the answers end";
  EXPECT_EQ(ReadFileBytes(dir.file("seen")), "");
}

// A working directory deeper than PATH_MAX: the files are opened relative to
// it, so the run finds its parameter file and writes its case file, its
// checkpoint and its report there.
TEST(RunSafety, AWorkingDirectoryLongerThanPathMax) {
  TempDir dir;
  const std::string level(250, 'd');
  const fs::path examples = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";
  const std::string script = "for i in $(seq 20); do mkdir " + level + " && cd -P ./" + level + " || exit 9; done\n"
                             "[ ${#PWD} -gt 4096 ] || exit 8\n"
                             "cp \"" + (examples / "Wilson.dat").string() + "\" .\n"
                             "\"" + RECTIFY_BINARY + "\" < \"" + (examples / "wilson-mass-save.answers").string() +
                             "\" > out 2> err\n"
                             "echo status $?; ls; cat err\n"
                             "cd -P \"" + dir.path().string() + "\" && rm -rf " + level + "\n";
  const ProcessResult run = RunProcess("/bin/sh", {"-c", script}, dir.path(), "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "status 0\nTrayex.csv\nTrayex.summary.csv\nTrayex.txt\nWMrl.dat\nWilson.dat\nerr\nout\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));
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
