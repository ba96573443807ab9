// SIGINT, SIGTERM, SIGHUP and SIGQUIT end a run by the signal after
// removing its leftover files: the temporary of a replacement under way and
// the lock files. Each case runs in a child process of its own (a death
// test).

#include "platform/signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/file_lock.h"
#include "platform/file_replacement.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::FilesIn;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(SignalsDeathTest, TheLeftoversGoAndTheSignalEndsTheProcess) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    const std::string temporary = dir.file(".Trayex.txt.1-0.tmp"), lock = dir.file("WMrl.lock");
    const std::string resultsLock = dir.file("Trayex.lock");
    WriteFileBytes(temporary, "half a report");
    WriteFileBytes(lock, "");
    WriteFileBytes(resultsLock, "");
    WriteFileBytes(dir.file("Trayex.txt"), "the old report");
    EXPECT_EXIT(
        {
          ::signal(signal, SIG_DFL);  // as a shell leaves it, whatever the test runner does
          rlimit noCore{};
          ::setrlimit(RLIMIT_CORE, &noCore);
          InstallSignalHandling();
          RemoveOnSignal(LeftoverFile::Temporary, temporary);
          RemoveOnSignal(LeftoverFile::Lock, lock);
          RemoveOnSignal(LeftoverFile::ResultsLock, resultsLock);
          ::raise(signal);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"Trayex.txt"});
  }
}

// A replacement under way when SIGTERM comes (its write interrupted again
// and again until then) leaves the old file and no temporary; a lock taken
// goes too.
TEST(SignalsDeathTest, AReplacementUnderWayAndTheLockLeaveNothingBehind) {
  TempDir dir;
  const std::string report = dir.file("Trayex.txt");
  WriteFileBytes(report, "the old report");
  EXPECT_EXIT(
      {
        InstallSignalHandling();
        HoldLock(dir.file("WMrl.lock"));
        ::signal(SIGALRM, [](int) { ::raise(SIGTERM); });
        itimerval soon{};
        soon.it_value.tv_usec = 50000;
        ::setitimer(ITIMER_REAL, &soon, nullptr);
        FailReplacementStep(ReplacementStep::Write, EINTR);
        ReplaceFile(report, [](std::ostream& out) { out << "a new report"; });
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"Trayex.txt"});
  EXPECT_EQ(ReadFileBytes(report), "the old report");
}

// A signal the parent made the program ignore (a background job of a
// script) stays ignored.
TEST(SignalsDeathTest, AnIgnoredSignalStaysIgnored) {
  EXPECT_EXIT(
      {
        ::signal(SIGINT, SIG_IGN);
        InstallSignalHandling();
        ::raise(SIGINT);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rectify
